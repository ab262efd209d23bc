# besedka_windows_runtime(<target>)
# What a Qt program built with MinGW loads besides itself, copied beside it
# after each build so that it runs from the build tree, and installed with
# it: Qt's DLLs, the platform plugin in platforms/ and the style in styles/
# (Qt looks for plugins beside the program), and the MinGW runtime DLLs that
# Qt's own DLLs were linked against. The program itself links that runtime
# statically.
function(besedka_windows_runtime target)
  set(dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
  foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${runtime} not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    list(APPEND dlls ${path})
  endforeach()
  set(platform $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
  set(style $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)

  set(dir $<TARGET_FILE_DIR:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/platforms ${dir}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platform} ${dir}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${style} ${dir}/styles
    VERBATIM)
  install(FILES ${dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Debian's MinGW runtime DLLs carry their debugging symbols (libstdc++
  # alone 23 MB): a stripped installation leaves them out.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${name}\")
      endforeach()
    endif()")
  install(FILES ${platform} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
  install(FILES ${style} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
endfunction()
