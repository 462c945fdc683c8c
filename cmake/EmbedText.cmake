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

# penplot_cut_text_face(OUTPUT): OUTPUT becomes the face the caption is drawn
# in, DejaVu Sans (PENPLOT_TEXT_FACE), cut down to printable ASCII: the
# caption's characters and room to spare. Outlines, metrics and hinting
# instructions stay as they are; other characters draw as its missing-glyph box.
set(PENPLOT_TEXT_FACE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
  "The face the caption is drawn in (fonts-dejavu-core)")
function(penplot_cut_text_face output)
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  add_custom_command(OUTPUT ${output}
    COMMAND ${PYFTSUBSET} ${PENPLOT_TEXT_FACE} --unicodes=U+0020-007E --layout-features=
      --notdef-outline --drop-tables+=FFTM --output-file=${output}
    DEPENDS ${PENPLOT_TEXT_FACE}
    COMMENT "Cutting the text face down")
endfunction()
