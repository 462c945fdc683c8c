# penplot_embed_text(NAME INPUT OUTPUT): OUTPUT becomes a source that holds
# INPUT's text as the embedded resource NAME, remade whenever INPUT changes.
function(penplot_embed_text name input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DINPUT=${input} -DOUTPUT=${output}
      -P ${PROJECT_SOURCE_DIR}/cmake/embed-text.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/embed-text.cmake
    COMMENT "Embedding ${name}")
endfunction()

# penplot_embed_file(SPACE NAME INPUT OUTPUT): OUTPUT becomes a source that
# holds INPUT's bytes as `const std::string_view SPACE::NAME`.
function(penplot_embed_file space name input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSPACE=${space} -DNAME=${name} -DINPUT=${input} -DOUTPUT=${output}
      -P ${PROJECT_SOURCE_DIR}/cmake/embed-file.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/embed-file.cmake
    COMMENT "Embedding ${input}")
endfunction()
