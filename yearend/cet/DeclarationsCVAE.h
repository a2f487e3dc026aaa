// The official CVAE forms of the CVAE frame's "Edition" list, without their previews: which items the list
// enables, the layout of the value-added determination form ("Imprimé E") by chart and regime, the page count of
// the declaration of establishments 1330-CVAE and the establishments' values it shows, the write-back of a field
// changed in a filled form, and the balance statement 1329-DEF: its store CFE_1329DEF, the instalments paid read
// from the 1329-AC store, and what the EDI payment of the balance takes.
//
// Keys and values reach SQL as bound parameters. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/FormulairesCET.h"

namespace kel {

class TGenererEcritureAssistant;

inline constexpr const char* Table1329DEF = "CFE_1329DEF";
// From this reference turnover the declarations 1329-DEF and 1330-CVAE are enabled.
inline constexpr int64_t SeuilDeclarationsCVAE = 152500;

// ---- The "Edition" list --------------------------------------------------------------------------------------

struct TMenuEditionCVAE {
  bool Declaration1330 = false;
  bool Declaration1329DEF = false;
};
// With a filing column (0 .. 2) both items follow its reference turnover; without (-1) the 1329-DEF is disabled
// and the 1330-CVAE follows column 1, or column 2 when column 1 is disabled.
TMenuEditionCVAE MenuEditionCVAE(const TCalculCVAE& Calcul, int ColonneDepot, bool Colonne1Active);

// The layout of "Imprimé E" and whether its preview lets the user type; an empty file: no form for the dossier.
struct TImprimeECVAE {
  std::string Fichier;
  bool Interaction = false;
};
TImprimeECVAE ImprimeECVAE(const std::string& Plan, char Imposition, const std::string& Regime, bool Interaction);

// ---- 1330-CVAE ---------------------------------------------------------------------------------------------

// One page per 5 establishments, rounded up.
int PagesMinimum1330CVAE(int NbEtablissements);
// The page count typed at "Nombre de pages": the count to build, or -1 with the warning in Message (3 characters
// or more, not an integer); below the minimum, the warning and the minimum.
int NombrePages1330CVAE(const std::string& Reponse, int Minimum, std::string& Message);
// "CVAE°001" for page 1.
std::string Prefixe1330CVAE(int Page);
// The pages' keys of page Page: every "#" of a field code replaced by "°" and the page on three digits.
std::string Cle1330CVAE(const std::string& CodeChamp, int Page);
// The establishments of CET_ETABLISSEMENT in code order, five a page, as extra-accounting texts of period 0
// (prefix + "_NIC" j, "_DPT" j, "_COM" j) added to the generator; the number of establishments.
int AjouterEtablissements1330CVAE(TGenererEcritureAssistant& Gen);

// ---- Write-back of a filled form ---------------------------------------------------------------------------

// The extra-accounting row (Code, Mois) of the dossier: edited, or added with EC_V0 .. EC_V10 empty; Texte goes to
// EC_LIB when EstTexte, else Valeur to EC_V0 (left empty for the largest currency value). ViderValeurs empties
// EC_V0 .. EC_V10 of a row already there before the write, as a form field written back does.
void EcrireExtraComptableCVAE(const std::string& Code, int32_t Mois, bool EstTexte, const std::string& Texte, Currency Valeur,
                              bool ViderValeurs);
// A field changed in the filled form: the row of its key in the grouping engine's table TableTemp (DB_TEMP) must
// exist (EGestion "Regroupement "%s" non calculé !"); when the row names an extra-accounting code, the value is
// stored under that code and Mois. False when the row names none.
bool EnregistrerChampModifieCVAE(const std::string& TableTemp, const std::string& Cle, int32_t Mois, bool EstTexte,
                                 const std::string& Texte, Currency Valeur);

// A field changed in the filled 1330-CVAE: the row of its key in TMP_CVAE_1330 must exist (EGestion "Regroupement
// "%s" non calculé !"); its extra-accounting row (the row's code, month 0) gets the row's TEXTE in EC_LIB and its N in
// EC_V0. False when the row names no code.
bool EnregistrerLigne1330CVAE(const std::string& Cle);

// ---- 1329-DEF ----------------------------------------------------------------------------------------------

// "1329DEF1.VRE" .. "1329DEF3.VRE" of the layout year.
std::vector<std::string> Pages1329DEF(int32_t MillesimeLiasse);

// The instalments paid for the filing year from the 1329-AC store (instalments of 750 or more).
struct TAcomptesVersesCVAE {
  Currency Acomptes, Frais, ContribComplementaire, TaxeAdd;
};
TAcomptesVersesCVAE CumulerAcomptes1329AC(const std::string& AnneeDepot);

// The question before a 1329-DEF whose filing column's reference turnover is below 500,000; empty: none.
std::string Question1329DEF(const TCalculCVAE& Calcul, int ColonneDepot);

// The keys of the 1329-DEF written into CFE_1329DEF (rows of the three pages created first). ColonneDepot -1:
// only the address, the liquidation date, the contacts, the additional-tax box and the date; the amounts and the
// instalment totals kept as stored.
struct TDonnees1329DEF {
  int32_t MillesimeLiasse = 0;
  int ColonneDepot = -1;
  std::string AnneeDepot;
  bool ArretActivite = false;
  TDateTime FinN = 0;
};
void Ecrire1329DEF(const TDonnees1329DEF& D, const TEntreesCVAE& Entrees, const TCalculCVAE& Calcul);

// What "Gén. EDI" hands to the EDI payment window: the balance "CVAE_DUE" (EGestion "Clé de fusion "%s" non
// trouvé !" without it), the liquidation date (empty without its key) and the end of exercise N.
struct TPaiement1329DEF {
  Currency APayer;
  std::string DateGen, DateFin;
};
TPaiement1329DEF Paiement1329DEF(TDateTime FinN);

// The parent's SIREN into CFE_1329 and CFE_1329DEF ("SIREN_MERE", its row added when missing).
void EnregistrerSirenMereCVAE(const std::string& Siren);

}  // namespace kel
