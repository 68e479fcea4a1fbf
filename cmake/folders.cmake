# tarn_sources(<variable> <folder>...): the sources in and below the folders.
function(tarn_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# tarn_expose(<target> <PUBLIC|PRIVATE|INTERFACE> <path from the top>...)
# The top folder is on no include path. A target sees only the headers that it, and what it links,
# exposes here, so an include that points the wrong way does not compile.
function(tarn_expose target scope)
    set(root ${PROJECT_BINARY_DIR}/include/${target}-${scope})
    foreach(path ${ARGN})
        get_filename_component(parent ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# tarn_embed(<target> <function> <pattern>...)
# Compiles text files into the target, as `std::span<const Resource> <function>()`.
function(tarn_embed target function)
    file(GLOB files CONFIGURE_DEPENDS ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/embed.cmake)
    add_custom_command(OUTPUT ${source} DEPENDS ${files} ${script} VERBATIM
        COMMAND ${CMAKE_COMMAND} -DFUNCTION=${function} -DOUTPUT=${source} "-DFILES=${files}" -P ${script})
    target_sources(${target} PRIVATE ${source})
endfunction()
