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

# The shared form-loading suite with the application's promises, and the
# definitions they load compiled in: what a platform's form-loading test adds
# its own cases to.
function(penplot_form_loading_suite var)
  penplot_test_form_sources(forms)
  set(suite ${PROJECT_SOURCE_DIR}/tests/suite)
  set(${var} ${suite}/form_loading_suite.cpp ${suite}/application_suite.cpp
    ${suite}/failing_allocation.cpp ${forms} PARENT_SCOPE)
endfunction()
