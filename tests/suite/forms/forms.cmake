# The form-loading suite's definitions compiled in as sources, for platforms
# whose programs have no resource section; forms.rc holds them on Windows.
# Sets `var` to the sources, made under the caller's binary folder.
function(penplot_test_form_sources var)
  set(sources)
  foreach(form good:TGOOD unknown_field:TUNKNOWNFIELD wrong_class:TWRONGCLASS
      other_class:TOTHERCLASS unknown_handler:TUNKNOWNHANDLER bad_value:TBADVALUE)
    string(REPLACE ":" ";" parts ${form})
    list(GET parts 0 file)
    list(GET parts 1 resource)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/forms/${file}.cpp)
    penplot_embed_text(${resource} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file}.form ${source})
    list(APPEND sources ${source})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
