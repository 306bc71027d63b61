# One set of warnings for all of our own code. Gameplay is float throughout, so a silent promotion to
# double is a bug (it changes how amounts round), and contracting a*b+c into one fused instruction would
# make results depend on the machine.
add_library(oranthe_options INTERFACE)
target_compile_options(oranthe_options INTERFACE
    -Wall -Wextra -Wpedantic -Wdouble-promotion -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    -ffp-contract=off)
if(ORANTHE_WERROR)
    target_compile_options(oranthe_options INTERFACE -Werror)
endif()
if(ORANTHE_SANITIZE)
    target_compile_options(oranthe_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(oranthe_options INTERFACE -fsanitize=address,undefined)
endif()
