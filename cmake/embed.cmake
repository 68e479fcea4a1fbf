# Run by tarn_embed: writes FILES into OUTPUT as raw string literals.
set(rows "")
foreach(file ${FILES})
    get_filename_component(name ${file} NAME)
    file(READ ${file} text)
    string(APPEND rows "        {\"${name}\", R\"embedded(${text})embedded\"},\n")
endforeach()
file(WRITE ${OUTPUT} "#include \"platform/resources.h\"

std::span<const Resource> ${FUNCTION}()
{
    static constexpr Resource resources[] = {
${rows}    };
    return resources;
}
")
