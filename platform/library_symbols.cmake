# The library's X11 driver functions and data that the platform edge uses although the library keeps them
# out of its documented interface (platform/xwin_exports.h declares the functions). Each is checked here,
# compiled and linked against the library found, so that a library built another way stops the configure
# with a message that names what is missing, rather than the link or a run.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

# brastok_check_library_symbols(LIBRARY...): checks each symbol against LIBRARY (targets or files).
function(brastok_check_library_symbols)
  # Each row: the symbol, what needs it, and a program that uses it as the platform edge does.
  set(names _xwin_update_screen _xwin_lock_unlock _xwin_handle_input _xwin _unix_bg_man)
  set(_xwin_update_screen_use "presenting the picture without copying it again")
  set(_xwin_update_screen_code "_xwin_update_screen(0, 0, 1, 1);")
  set(_xwin_lock_unlock_use "the window's icon and class hint, the flush after a present, the input pump \
and the program's own background thread")
  set(_xwin_lock_unlock_code "_xwin_lock(nullptr); _xwin_unlock(nullptr);")
  set(_xwin_handle_input_use "the input pump, which reads the window's input on the program's own thread")
  set(_xwin_handle_input_code "_xwin_handle_input();")
  set(_xwin_use "the window's icon and class hint, the flush after a present, the input pump, the \
shared picture's removal and a crash's return to the display's own mode (_xwin.display, .screen, \
.wm_window, .mouse_warped, .lock_count, .use_shm, .shminfo, .orig_modeinfo)")
  set(_xwin_code "
      #ifdef ALLEGRO_XWINDOWS_WITH_SHM
      if (_xwin.use_shm && _xwin.shminfo.shmid < 0) return 1;
      #endif
      #ifdef ALLEGRO_XWINDOWS_WITH_XF86VIDMODE
      if (_xwin.orig_modeinfo && _xwin.screen < 0) return 1;
      #endif
      return _xwin.display != nullptr && _xwin.wm_window != None && _xwin.mouse_warped == 0 &&
             _xwin.lock_count == 0;")
  set(_unix_bg_man_use "holding the library's background thread while the input pump waits, and the \
program's own background thread that takes over its work")
  set(_unix_bg_man_code "_unix_bg_man->disable_interrupts(); _unix_bg_man->enable_interrupts();
                          auto registers = _unix_bg_man->register_func;
                          auto unregisters = _unix_bg_man->unregister_func;
                          return _unix_bg_man->multi_threaded && registers && unregisters;")

  cmake_push_check_state(RESET)
  set(CMAKE_REQUIRED_INCLUDES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  set(CMAKE_REQUIRED_LIBRARIES ${ARGN})
  set(CMAKE_REQUIRED_QUIET ON)
  foreach(name IN LISTS names)
    # Named after the code too, so that a changed check runs again in a configured build folder.
    string(MD5 code_hash "${${name}_code}")
    string(SUBSTRING ${code_hash} 0 8 code_hash)
    set(result BRASTOK_LIBRARY_HAS${name}_${code_hash})
    check_cxx_source_compiles("
      #include \"platform/xwin_exports.h\"
      #include <allegro/platform/aintunix.h>
      int main() { ${${name}_code} return 0; }" ${result})
    if(NOT ${result})
      string(REPLACE "_lock_unlock" "_lock and _xwin_unlock" shown ${name})
      message(FATAL_ERROR
        "The Allegro 4 library found has no ${shown}, used for ${${name}_use}. brastok and dorpel need "
        "the library's X11 build with its background thread, as Debian's liballegro4-dev has it; "
        "CMakeFiles/CMakeError.log has the compiler's words.")
    endif()
  endforeach()
  cmake_pop_check_state()
endfunction()
