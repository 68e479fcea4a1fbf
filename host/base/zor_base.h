#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Stored records in memory: one line "name=value" for each property, in the order of registration.
class ZorFile {
public:
    explicit ZorFile(std::string text = {}) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

    void Put(std::string_view name, std::string_view value);
    // The value on the next line; nothing when that line is missing or bears another name.
    std::optional<std::string_view> Take(std::string_view name);

private:
    std::string m_text;
    size_t m_readAt = 0;
};

// The base of the records that the host can store. A registration points into its own record, so this part is
// never copied: a copy starts without one, and the target of an assignment keeps its own.
class ZorBase {
public:
    ZorBase() = default;
    ZorBase(const ZorBase&) {}
    ZorBase& operator=(const ZorBase&) { return *this; }
    virtual ~ZorBase() = default;

    // Registers every stored field. The base begins the list afresh.
    virtual void AddAllProp(bool storing, bool hostFlag);

    void Save(ZorFile& file);
    bool Read(ZorFile& file);  // false, with the record as it was, when the file holds something else

    std::vector<std::string> GetPropNames() const;

    bool m_bStoring = false;

protected:
    struct RecordList {
        std::function<size_t()> size;
        std::function<void(size_t)> resize;
        std::function<ZorBase&(size_t)> at;
    };
    using Field = std::variant<int*, unsigned*, long*, float*, double*, bool*, unsigned char*, std::wstring*,
                               ZorBase*, RecordList>;

    void AddProp(const char* name, Field field);  // replaces an earlier one of that name
    template <class Record>
    void AddProp(const char* name, std::vector<Record>* list)
    {
        AddProp(name, RecordList{[list] { return list->size(); }, [list](size_t size) { list->resize(size); },
                                 [list](size_t i) -> ZorBase& { return (*list)[i]; }});
    }
    void AdoptProps(const ZorBase& member);  // what a member has registered is stored with this record

    virtual void AfterRead() {}

private:
    struct Prop {
        const char* name;
        Field field;
    };
    struct Writer;
    struct Reader;

    bool ReadProps(ZorFile& file);

    std::vector<Prop> m_props;
};

// Inside AddAllProp: registers a field under its own name.
#define ZOR_PROP(field) AddProp(#field, &field)
