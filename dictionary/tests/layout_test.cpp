// The dictionary's declarations against the layouts: counts, record sizes, names, keys, aliases.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vorel/data/table_desc.h"
#include "vorel/dictionary/name_variables.h"
#include "vorel/dictionary/own_tables.h"
#include "vorel/dictionary/payroll_tables.h"
#include "vorel/dictionary/shared_registers.h"
#include "vorel/dictionary/tables.h"

namespace vorel::dictionary {
namespace {

using data::TableDesc;

// Adds width × elements for every field. For example, FUN:PPP:CATNUMERO, with 4 elements of width
// 15, adds 60 bytes.
int record_bytes(const TableDesc& d) {
    int sum = 0;
    for (const auto& f : d.fields) sum += f.width * f.elements;
    return sum;
}

TEST(Layout, SixtyTwoTablesFortyFiveOwnAndSeventeenAliases) {
    int own = 0, alias = 0;
    std::set<std::string> labels;
    // Holds the descriptors already visited, so an alias listed before its base fails the check on
    // seen.
    std::set<const TableDesc*> seen;
    for (const TableInfo& t : all_tables()) {
        const TableDesc& d = t.desc();
        EXPECT_TRUE(labels.insert(d.label).second) << d.label;
        if (t.base) {
            ++alias;
            EXPECT_EQ(d.base, &t.base()) << d.label;
            EXPECT_TRUE(seen.count(&t.base())) << d.label << " is set up before its base";
            // The alias points at the same name variable as its base, which is why it opens its
            // base's file unless the path is changed.
            EXPECT_EQ(d.name, t.base().name) << d.label << " shares its base's name variable";
            EXPECT_EQ(d.fields.size(), t.base().fields.size());
            EXPECT_EQ(d.keys.size(), t.base().keys.size());
        } else {
            ++own;
            EXPECT_EQ(d.base, nullptr);
        }
        EXPECT_NE(d.name, nullptr) << d.label << " has a name variable";
        seen.insert(&d);
    }
    // 45 own tables plus 17 aliases make up all 62 entries.
    EXPECT_EQ(own, 45);
    EXPECT_EQ(alias, 17);
}

TEST(Layout, RecordSizeFromFieldWidthsIsTheStatedSize) {
    int checked = 0;
    for (const TableInfo& t : all_tables()) {
        // A stated size of 0 means the layout gives no size, so the entry is skipped instead of
        // being compared with the sum of its widths.
        if (t.stated_size == 0) continue;
        EXPECT_EQ(record_bytes(t.desc()), t.stated_size) << t.desc().label;
        ++checked;
    }
    EXPECT_EQ(checked, 29 + 14);  // 29 tables state their size, and their 14 aliases
    struct {
        const TableDesc& (*desc)();
        int bytes;
    } named[] = {{Empresa, 13617}, {CFO, 6057}, {EntradaVorel, 109}, {SaidaVorel, 98},
                 {EntradaSaidaVorel, 323}, {ForCli, 562}, {Produtos, 328}, {Revendas, 1044}};
    // These sizes are written out here rather than read from the catalogue, so a wrong stated size
    // in the catalogue is still caught.
    for (const auto& n : named) EXPECT_EQ(record_bytes(n.desc()), n.bytes) << n.desc().label;
}

TEST(Layout, FieldsKeepTheirNamesTypesAndOrder) {
    EXPECT_EQ(Empresa().fields.size(), 301u);
    EXPECT_EQ(CFO().fields.size(), 112u);
    EXPECT_EQ(Funcionarios().fields.size(), 221u);
    // names as the layouts spell them
    EXPECT_GE(SaldosVorel().field_index("SQEL:BaseAcunulada"), 0);
    EXPECT_GE(Produtos().field_index("PRO:Alicota"), 0);
    EXPECT_GE(SaidaVorel().field_index("SAI:Alicota"), 0);
    EXPECT_GE(SaidaVeiculo().field_index("SAV:BaeSaidaComercial"), 0);
    EXPECT_EQ(Funcionarios().fields[40].name, "FUN:CTPS:NUMERO");
    EXPECT_EQ(Empresa().fields[107].name, "EMP:FPAS:SALEDUCACAO");
    // the first field, the last, and a few type words
    EXPECT_EQ(EntradaVorel().fields.front().name, "ENT:Cnpj");
    EXPECT_EQ(data::type_word(EntradaVorel().fields.front().type, 14), "string(14)");
    const auto& q = EntradaVorel().field("ENT:Quantidade");
    EXPECT_EQ(q.digits, 13);
    EXPECT_EQ(q.places, 3);
    // width is the number of bytes the field takes, which differs from its digit count.
    // record_bytes adds widths, not digits.
    EXPECT_EQ(q.width, 7);
    EXPECT_EQ(Empresa().fields.back().name, "EMP:BANCOCONVENIO");
    // array fields: Funcionarios' PPP groups
    const auto& cat = Funcionarios().field("FUN:PPP:CATNUMERO");
    EXPECT_EQ(cat.elements, 4);
    EXPECT_EQ(cat.width, 15);
    EXPECT_EQ(Funcionarios().field("FUN:PPP:REGAMBIENTAISDATAINICIAL").elements, 3);
    // dates typed as such keep the date type word; dates held in longs stay long
    EXPECT_EQ(ProdutosAliq().field("PALIQ:DATA_INICIAL").type, data::FieldType::Date);
    // The field type follows each layout's declaration, not what the value means.
    EXPECT_EQ(EntradaVorel().field("ENT:DataEmissao").type, data::FieldType::Long);
}

TEST(Layout, KeysCarryTheirFlagsDescriptionsAndNumbering) {
    const auto& codigo = Empresa().key(data::KeyName{"EMP:KEY:CODIGO"});
    EXPECT_TRUE(codigo.flags & data::kPrimary);
    EXPECT_TRUE(codigo.unique());
    EXPECT_EQ(codigo.auto_number, 1);
    // The literal is split in two because a \x escape keeps reading hex digits, and 'd' is one.
    // The description is stored as single bytes, not UTF-8.
    EXPECT_EQ(codigo.description, "C\xf3" "digo");
    EXPECT_TRUE(Empresa().key(data::KeyName{"EMP:KEY:CUSTOM"}).dynamic());
    // A dynamic key has no fixed components.
    EXPECT_TRUE(Empresa().key(data::KeyName{"EMP:KEY:CUSTOM"}).components.empty());
    EXPECT_TRUE(Estados().key(data::KeyName{"EST:Key:CodGia"}).optional());
    EXPECT_TRUE(Funcionarios().key(data::KeyName{"FUN:Key:Admissao"}).optional());
    const auto& hist = ACFuncionarios().key(data::KeyName{"ACFUN:KEY:CODIGO"});
    ASSERT_EQ(hist.components.size(), 3u);
    EXPECT_FALSE(hist.components[1].descending);
    // Sort direction is set per component, so one key can mix ascending and descending parts.
    EXPECT_TRUE(hist.components[2].descending);
    EXPECT_TRUE(RefTotalMedia().key(data::KeyName{"REFTOTMED:KEY:FUNCLANCCOMPVALOR"}).components[5].descending);
    // A table can have more than one numbering key, each with its own auto_number value.
    EXPECT_EQ(LayArquivos().key(data::KeyName{"LAY:Key:Codigo"}).auto_number, 2);
    EXPECT_EQ(LayArquivos().key(data::KeyName{"LAY:KEY:SCODIGO"}).auto_number, 1);
    EXPECT_TRUE(LayArquivos().key(data::KeyName{"LAY:KEY:SCODIGO"}).unique());
    EXPECT_EQ(DepVacinacao().key(data::KeyName{"DVACI:KEY:CODIGO"}).auto_number, 4);
    // Descriptions are kept exactly as written, double space included.
    EXPECT_EQ(SaldosVorel().key(data::KeyName{"SQEL:KEY:PROD_DATA"}).description, "Produto +  Data");
    EXPECT_EQ(CNAE().key(data::KeyName{"CNAE:KEY:DESCRICAO"}).description, "Desscri\xe7\xe3o");
    // key names keep their spelling where it differs from the prefix's
    EXPECT_EQ(AltContratuais().keys[0].name, "AltCont:Key:Codigo");
    EXPECT_EQ(EntradaSaidaVorel().key(data::KeyName{"ESA:KEY:DATA_ENTSAI_NUMERO"}).name, "ESA:KEY:DATA_ENTSAI_NUMERO");
    EXPECT_EQ(EntradaSaidaVorel().keys[4].name, "Esa:Key:DataEspelho");
    EXPECT_EQ(MovFuncionarios().keys[3].name, "MovFunc:Key:FunTipoPerAq");
    // every key of the dictionary is case-insensitive; at most one primary per table
    for (const TableInfo& t : all_tables()) {
        int primaries = 0;
        for (const auto& k : t.desc().keys) {
            EXPECT_TRUE(k.nocase()) << k.name;
            EXPECT_LE(k.description.size(), 80u) << k.name;
            primaries += (k.flags & data::kPrimary) ? 1 : 0;
        }
        EXPECT_LE(primaries, 1) << t.desc().label;
    }
}

TEST(Layout, AliasesRenameFieldsAndKeysUnderTheirOwnPrefix) {
    EXPECT_EQ(EntradaVorel0().prefix, "ESPENT");
    EXPECT_EQ(EntradaVorel0().fields[0].name, "ESPENT:Cnpj");
    EXPECT_EQ(ForCliMorto().fields[0].name, "ForCliMorto:Codigo");
    EXPECT_GE(SaidaVorel0().key_index(data::KeyName{"SAI0:KEY:CNPJ"}), 0);
    // a description that is the base key's own name becomes the alias key's name
    EXPECT_EQ(EntradaVorel0().key(data::KeyName{"ESPENT:Key:ProdNumeroData"}).description, "ESPENT:Key:ProdNumeroData");
    EXPECT_EQ(Produtos0().key(data::KeyName{"PROE:Key:Grupo"}).description, "PROE:Key:Grupo");
    EXPECT_EQ(Produtos0().key(data::KeyName{"PROE:Key:Apelido"}).description, "PROE:Key:Apelido");
    EXPECT_EQ(LayArquivos0().key(data::KeyName{"LAY0:Key:Codigo"}).description, "LAY0:Key:Codigo");
    EXPECT_EQ(LayCampArquivos0().key(data::KeyName{"CampArq0:Key:Codigo"}).description, "CampArq0:Key:Codigo");
    EXPECT_EQ(LayCampArquivos0().key(data::KeyName{"CampArq0:Key:Posicao"}).description, "CampArq0:Key:Posicao");
    // other descriptions are the base's
    EXPECT_EQ(EntradaVorel0().key(data::KeyName{"ESPENT:KEY:DATA"}).description, "Data");
    EXPECT_EQ(ImpMatricial0().driver, data::Driver::TextLines);
    // The alias keeps the TextLines driver and points at the same path variable as its base.
    EXPECT_EQ(ImpMatricial0().name, &CaminhoImpMatricial);

    // the aliases registered for structure upgrades pair 267 fields with their base's
    int pairs = 0, registered = 0;
    // Counts the registered aliases and adds up their fields. That gives 16 aliases, the 17 minus
    // ImpMatricial0, which has no registration prefix, with 267 fields between them.
    for (const TableInfo& t : all_tables()) {
        if (!t.base || !t.registration_prefix) continue;
        ++registered;
        // The registration prefix must be the same as the descriptor's own prefix, for example
        // ESPENT for EntradaVorel0.
        EXPECT_EQ(std::string(t.registration_prefix), t.desc().prefix);
        pairs += static_cast<int>(t.desc().fields.size());
    }
    EXPECT_EQ(registered, 16);
    EXPECT_EQ(pairs, 267);
}

TEST(Layout, RegistrationVersionsAndOptions) {
    int registered = 0;
    for (const TableInfo& t : all_tables()) {
        // 62 entries minus the two ImpMatricial entries, which have a nullptr prefix, gives 60.
        registered += t.registration_prefix ? 1 : 0;
        const TableDesc& d = t.desc();
        // An alias takes its base's version; for a table of its own this line always holds.
        EXPECT_EQ(d.version, t.base ? t.base().version : d.version);
        EXPECT_EQ(t.options.threaded, d.label != "ProdutosAliq") << d.label;
        const bool text = d.driver == data::Driver::TextLines;
        // rfind(..., 0) == 0 is a starts-with test, so only labels beginning with ImpMatricial may
        // be TextLines.
        EXPECT_EQ(text, d.label.rfind("ImpMatricial", 0) == 0) << d.label;
        // the second option: ICMSEletronica, ImpMatricial and their aliases; the first: every
        // indexed table but ICMSEletronica, CodCFOComplementar and LogEscrita (and aliases)
        const std::string base = t.base ? t.base().label : d.label;
        EXPECT_EQ(t.options.second, base == "ICMSEletronica" || base == "ImpMatricial") << d.label;
        EXPECT_EQ(t.options.first, !text && base != "ICMSEletronica" && base != "CodCFOComplementar" &&
                                       base != "LogEscrita")
            << d.label;
    }
    EXPECT_EQ(registered, 60);
    EXPECT_EQ(EntradaVorel().version, 73);
    EXPECT_EQ(Empresa().version, 206);
    EXPECT_EQ(Funcionarios().version, 138);
    EXPECT_EQ(ForCliQel().version, 0);
    // Because of the version check above, 22 is also SaldosVorel's version.
    EXPECT_EQ(SaldosVorel0().version, 22);
}

}  // namespace
}  // namespace vorel::dictionary
