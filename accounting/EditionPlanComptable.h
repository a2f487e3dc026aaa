// The data of the chart-of-accounts print, without windows: the accounts of the three ranges (customers,
// suppliers, general accounts; bounds as values), active only unless asked, with a substitution root only
// when asked, by category and code; the reviewed accounts of the balance; the label in the print's language;
// and the excluding-VAT lines printed under an account. Main thread, dossier open.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace kel {

struct TOptionsPlanComptable {
  std::string PCDebC = "C", PCFinC = "Czzzzzzzzzzzz";
  std::string PCDebF = "F", PCFinF = "Fzzzzzzzzzzzz";
  std::string PCDebG = "1", PCFinG = "999999999999";
  bool CPTIn = false;     // inactive accounts too
  bool CptAssim = false;  // only accounts with a substitution root
  bool CptHT = false;     // the reference and excluding-VAT accounts under each account
  bool AffCol = false;    // the collective column in place of the grouping code
  int Language = 0;       // 0 CPT_LIB, 1 CPT_LIB1, 2 CPT_LIB2
};

// The source query of the print.
std::string RequetePlanComptable(const TOptionsPlanComptable& Options);
// The codes of the balance rows marked reviewed (BAL_REV "O").
std::set<std::string> ComptesRevises();
// The label in the language, the main label when that one is empty.
std::string LibellePlanComptable(int Language, const std::string& Lib, const std::string& Lib1, const std::string& Lib2);
// "Clients", "Fournisseurs" or "Généraux" for "C", "F" and "G".
std::string TitreCategoriePlanComptable(const std::string& Categorie);

struct TLigneCompteHT {
  std::string Code, Libelle;
  bool Titre = false;  // the line carries the title "Comptes HT"
};
// The reference account's line when it exists in the chart, then one line per alternative excluding-VAT
// account; the title on the reference line when it prints, else on each alternative line.
std::vector<TLigneCompteHT> LignesComptesHT(const std::string& Compte, const std::string& CompteRef);

}  // namespace kel
