// Standard entries ("écritures types": named models of an entry, ECRITURE_TYPE and its lines LIGNE_TYPE) and
// the dossier's entry masks (standard entries flagged ET_MASQUE_SAISIE whose lines carry VAT codes, quantities
// and amounts excluding tax), at the firm's level (DB_C_COMPTA) and the dossier's (DB_D_COMPTA), without the
// window (entries/windows/qt/F_EcritureType.h): the codes of new masks, the reserved code, the text of a
// formula, the amount of a mask line, the rules of a line posted, the copy of a standard entry to the other
// level, the web copy's standard entries made again from the dossier, and the list the entry forms offer of
// both levels (TChargerEcrType). Every value reaches SQL as a literal. Main thread, dossier open.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TAttente;
class TKELDataBase;
class TKELTable;
class TMemTable;

enum class TNiveauParametrage { tnpCommun, tnpDossier };

inline constexpr const char* AliasNiveau(TNiveauParametrage Niveau) {
  return Niveau == TNiveauParametrage::tnpCommun ? "DB_C_COMPTA" : "DB_D_COMPTA";
}

inline constexpr const char* CodeEcritureTypeTVA = "TVA";
inline constexpr const char* MessageCodeTVAReserve = "Impossible d'utiliser le code \"TVA\", mot réservé !";
inline constexpr const char* MessageSuppressionEcritureTVA =
    "Impossible de supprimer l'écriture permettant le calcul du HT et de la TVA !";
// The help of the formula window, line by line (each item apart from the next by an empty line).
const std::string& AideFormuleEcritureType();

// The code "TVA" in any letter case.
bool CodeEcritureTypeReserve(const std::string& Code);
// The firm-level standard entry that computes the amount excluding tax and the VAT.
bool EstEcritureTypeTVACabinet(TNiveauParametrage Niveau, const std::string& Code);

// The first code "#" followed by five digits, from "#00000" upwards, that no standard entry of the
// database has.
std::string ProchainCodeMasque(const std::string& Alias);

// The formula as stored: "." becomes "," and then ",,," is put back as "..." (so "F[707...]" keeps its
// dots). Leading and trailing blanks go.
std::string FormuleStockee(const std::string& Texte);
// LT_MONTANT shown in a grid: its line breaks as blanks.
std::string FormuleMasqueAffichee(const std::string& Texte);
// The amount of a mask line as written back when its column is left: the digits, ",", "-" and "." it holds
// ("." read as the decimal separator) as "0.00" in the program's format; empty for no number.
std::string MontantMasque(const std::string& Texte);
// LT_CPT without accents, in upper case and trimmed; LT_COL in upper case.
std::string CompteLigneType(const std::string& Texte);
std::string SensLigneType(const std::string& Texte);
// The direction's code of its word ("Automatique", "Crédit", "Débit") or letter; empty otherwise.
std::string CodeSens(const std::string& Texte);
std::string LibelleSens(const std::string& Code);

// A standard entry of that code is in the database.
bool EcritureTypeExiste(const std::string& Alias, const std::string& Code);
// Copies the standard entry (its code, label and lines in LT_ORDRE order: label, order, account, direction,
// amount) from one level's database to the other's, the one of that code there deleted first with its lines;
// VAT, quantity and unit columns are not copied. One write block of the target: a failure leaves it as it was.
void TransfererEcritureType(const std::string& Code, const std::string& AliasSource, const std::string& AliasCible);

// Empties the web copy's ECRITURE_TYPE and LIGNE_TYPE and fills them again with every standard entry of the
// dossier and every line with all its columns, in one transaction of the web copy; the web copy's LT_MONTANT
// is first made a text column when it is still a number one (an older copy).
void RecopierEcrituresTypesWeb(TKELDataBase& Web);

// ---- The list the entry forms offer --------------------------------------------------------------------------

// Fills a dataset (a data-layer table or a memory table; the caller indexes it on ET_CODE) with the standard
// entries of the firm ("Cabinet", DB_C_COMPTA) then of the dossier ("Dossier", DB_D_COMPTA), masks left out: a
// dossier code replaces the firm's row of the same code. Fields ET_CODE "Code", ET_LIB "Libellé", ORIGINE
// "Niveau" and DATABASE_NAME (hidden). The loading runs under the wait window "Chargement des écritures
// types...".
class TChargerEcrType {
public:
  TChargerEcrType();
  ~TChargerEcrType();
  TChargerEcrType(const TChargerEcrType&) = delete;
  TChargerEcrType& operator=(const TChargerEcrType&) = delete;

  TMemTable* DataSet() const { return FDataSet; }
  // EGestion "TChargerEcrType: Le DataSet doit être du type TKELTable ou TKbmMemTable" for a query.
  void SetDataSet(TMemTable* Valeur);
  void Charger();
  TAttente& Attente() { return *FAttente; }

private:
  void Chargement();
  std::unique_ptr<TAttente> FAttente;
  TMemTable* FDataSet = nullptr;
};

void ChargerEcrituresTypesDans(TMemTable& Table);
// Opens Lignes (LIGNE_TYPE) on the database the standard entry of that code came from: false when the code is
// not in the list or the standard entry has no line.
bool OuvrirBaseEcritureType(const std::string& Code, TMemTable& Liste, TKELTable& Lignes);

}  // namespace kel
