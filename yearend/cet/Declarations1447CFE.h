// The CFE declarations 1447-M and 1447-C of one establishment without their windows: the checks of the page
// counts and their memory in CET_PARAM, the merge keys of the pages in CFE_1447 ("#" of a key made "KEL", the
// establishment code with its "#" made "$", and on a repeated page its number on three digits), the values the
// program knows (turnover, establishment, tax office, SIRET, firm, date) and the pages of the preview.
//
// The rows persist: a value typed in the form filler stays from one declaration to the next, the refill writing
// only the keys listed here. Values reach SQL as bound parameters. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

inline constexpr const char* Table1447 = "CFE_1447";

// "00n", "0nn", "nnn" for 1 to 999; empty otherwise.
std::string FormaterIndicePage(int Page);
// The establishment code of the keys: every "#" made "$" ("#DOS" gives "$DOS").
std::string CodeEtab1447(const std::string& CodeEtablissement);

// The key of a page's merge key Cle for the establishment CodeEtab (already "$"-made): on a property page
// (Bien > 0) a key of the unnumbered set keeps "KEL" + code and any other gets the page number; on a 1519-D page
// (Article > 0) only the keys of the numbered set get it.
std::string Cle1447(const std::string& Cle, const std::string& CodeEtab, int Bien, int Article);
// The key the preview gives a field of a page named Nom ("1447M2-002", "1447M4_001", "1447C3-003", ...).
std::string CleApercu1447(const std::string& Cle, const std::string& CodeEtab, const std::string& Nom);

// The page files (of the reports directory) and preview names of a declaration ('M' or 'C').
struct TPage1447 {
  std::string Fichier, Nom;
  int Bien = 0, Article = 0;
};
std::vector<TPage1447> Pages1447(char Type, int NbBiens, int NbArticles);

// The checks of the counts typed: empty when accepted (properties 1 to 999, 1519-D pages 1 to 5).
std::string ControlerNbBiens1447(const std::string& Texte);
std::string ControlerNbPages1519D(const std::string& Texte);
// The counts remembered in CET_PARAM (0: none).
int32_t LireNbPages1447(const char* Colonne);
void EnregistrerNbPages1447(char Type, int NbBiens, int NbArticles);

// The marker key of the declaration has a row for the establishment.
bool Existe1447(char Type, const std::string& CodeEtab);
// The question before a second declaration of the establishment.
std::string Question1447(char Type);

// The keys of every page, then the values: "CAHT", the establishment's identity, the tax office (1447-C), the SIRET
// and activity keys, the page numbers, the firm and the date; a key no page holds is skipped.
void Remplir1447(char Type, const std::string& CodeEtablissement, int NbBiens, int NbArticles);

// Appel1447 without its preview: when data of the declaration exist for the establishment the question (Yes:
// keep them, No: refill, Cancel: nothing), else the refill. The pages to preview; empty for Cancel.
std::vector<TPage1447> Appel1447(char Type, const std::string& CodeEtablissement, int NbBiens, int NbArticles);

}  // namespace kel
