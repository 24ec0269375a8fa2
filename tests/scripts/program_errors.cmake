# What the desktop program cannot do ends it with a line saying why and a non-zero exit status, each run
# from a fresh folder holding a one-line script.
function(add_program_error test expected)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${test})
  string(REPLACE ";" " " options "${ARGN}")
  add_test(NAME ${test}
    COMMAND sh -c "rm -rf '${dir}' && mkdir -p '${dir}' && cd '${dir}' && echo 'wait 1' > short.script && if '$<TARGET_FILE:brimlowe>' --headless --data data ${options} 2> errors.txt; then echo 'exit status 0'; exit 1; fi; cat errors.txt; grep -q -- '${expected}' errors.txt")
endfunction()

add_program_error(program_error_script_folder "is a folder, not a script file" --script .)
add_program_error(program_error_record_full_disk "could not be written whole"
  --pref yinsi_agree=bool:true --record /dev/full --script short.script)
add_program_error(program_error_safe_top_too_large "bad value for --safe-top: 2147483648"
  --safe-top 2147483648 --script short.script)
