// The revision ledger's copy items (see the header).
#include "revision/ledger/CopieORI.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"

namespace kel {

namespace copie_ori {

constexpr const char* AliasRevision = "DB_D_REVISION";

// The key of the single row a statement returns, -1 for none or several.
int32_t CleUnique(const std::string& Requete, const std::vector<std::pair<std::string, Variant>>& Parametres,
                  const char* Cle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, Requete, false);
  for (const auto& [nom, valeur] : Parametres) q->ParamByName(nom).SetValue(valeur);
  q->Open();
  // No row and several rows share the answer -1, so a caller cannot tell a missing record from an
  // ambiguous one.
  if (q->Eof()) return -1;
  const int32_t cle = q->FieldByName(Cle).AsInteger();
  // The key is read before this step, since moving on loses the first row; a second row makes the
  // key ambiguous.
  q->Next();
  return q->Eof() ? cle : -1;
}

}  // namespace copie_ori

const std::array<TEnregORIPopup, NbCopiesORI>& TableCopiesORI() {
  // The position of a row is its identity: CopiesORIProposees returns positions, and its
  // conditions are written in this same order. Moving or inserting a row here requires the same
  // change there and in NbCopiesORI.
  static const std::array<TEnregORIPopup, NbCopiesORI> t{{
      {coFactureARecevoir, "MenuItemORIFAR"},
      {coFactureARecevoirImmos, "MenuItemORIFARI"},
      {coAvoirARecevoir, "MenuItemORIAAR"},
      {coAvoirARecevoirImmos, "MenuItemORIAARI"},
      {coFactureAEtablir, "MenuItemORIFAE"},
      {coAvoirAEtablir, "MenuItemORIAAE"},
      {coChargePeriodique, "MenuItemORICP"},
      {coChargeConstateeAvance, "MenuItemORICCA"},
      {coProduitPeriodique, "MenuItemORIPP"},
      {coProduitConstateAvance, "MenuItemORIPCA"},
      {coChargeAPayer, "MenuItemORICAP"},
      {coProduitARecevoir, "MenuItemORIPAR"},
  }};
  return t;
}

bool CompteListePeriodique(const std::string& Compte) {
  // Tested first so that DB_D_REVISION is not queried when the application is not installed.
  if (!ApplisInstallees().contains(aORI)) return false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(copie_ori::AliasRevision, "SELECT COUNT(*) AS NB FROM CHARGE_LISTE WHERE CPT_CODE = :CPT_CODE", false);
  q->ParamByName("CPT_CODE").SetValue(Variant(Compte));
  q->Open();
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

std::vector<size_t> CopiesORIProposees(const TLigneCopieORI& Ligne, TDateTime DateRevision, bool ListePeriodique) {
  std::vector<size_t> r;
  // The empty test also protects the read of the first character below; without a date the line
  // cannot be placed before or after the revision.
  if (Ligne.Compte.empty() || !Ligne.Date) return r;
  const char classe = Ligne.Compte[0];
  // Strictly after: a line dated on the revision date itself falls on the periodic or prepaid
  // side.
  const bool apres = *Ligne.Date > DateRevision;
  // A zero balance is neither debit nor credit, so after the revision date a class 6 line at zero
  // offers just the charges payable, index 10.
  const bool debit = Ligne.Solde > Currency(), credit = Ligne.Solde < Currency();
  // One condition per row of TableCopiesORI, at the same index. A class 6 line with a debit of 100
  // after the revision date gives 0 and 10; the same line before it gives 6 when its account is
  // listed as periodic, else 7.
  const bool offerts[NbCopiesORI] = {
      classe == '6' && apres && debit,             // invoices to receive
      classe == '2' && apres && debit,             // invoices to receive, fixed assets
      classe == '6' && apres && credit,            // credit notes to receive
      classe == '2' && apres && credit,            // credit notes to receive, fixed assets
      classe == '7' && apres && credit,            // invoices to issue
      classe == '7' && apres && debit,             // credit notes to issue
      classe == '6' && !apres && ListePeriodique,  // periodic charges
      classe == '6' && !apres && !ListePeriodique, // prepaid charges
      classe == '7' && !apres && ListePeriodique,  // periodic products
      classe == '7' && !apres && !ListePeriodique, // prepaid products
      classe == '6' && apres,                      // charges payable
      classe == '7' && apres,                      // products receivable
  };
  for (size_t i = 0; i < NbCopiesORI; ++i)
    if (offerts[i]) r.push_back(i);
  return r;
}

std::string LibelleCopieORI(size_t Index) {
  TEnregORI a;
  // at() throws std::out_of_range for an index of 12 or more, where operator[] would be undefined.
  // ObtenirORI fills the record from the assistant's code.
  ObtenirORI(TableCopiesORI().at(Index).Code, a);
  return "Copier cette écriture dans l'DAZ " + a.Lib;
}

std::string DroitCopieORI(size_t Index) {
  TEnregORI a;
  // Same lookup as LibelleCopieORI, so caption and right come from one assistant record.
  ObtenirORI(TableCopiesORI().at(Index).Code, a);
  return a.FctCode;
}

// Genre starts as acFactureAvoir, so the six invoice and credit-note cases set the nature alone;
// the other cases replace the whole structure.
TActionCopieORI ActionCopieORI(size_t Index) {
  TActionCopieORI a;
  switch (TableCopiesORI().at(Index).Code) {
    case coFactureARecevoir: a.Nature = "FAR"; break;
    case coFactureARecevoirImmos: a.Nature = "FARI"; break;
    case coAvoirARecevoir: a.Nature = "AAR"; break;
    case coAvoirARecevoirImmos: a.Nature = "AARI"; break;
    case coFactureAEtablir: a.Nature = "FAE"; break;
    case coAvoirAEtablir: a.Nature = "AAE"; break;
    // The braces follow the declaration order Genre, Nature, Libelle, Mode; a field added between
    // them would shift these values.
    case coChargePeriodique: a = {TActionCopieORI::acPeriodique, "", "charges périodiques", 0}; break;
    case coProduitPeriodique: a = {TActionCopieORI::acPeriodique, "", "produits périodiques", 0}; break;
    case coChargeConstateeAvance: a = {TActionCopieORI::acChargeConstateeAvance, "", "", 0}; break;
    case coProduitConstateAvance: a = {TActionCopieORI::acChargeConstateeAvance, "", "", 1}; break;
    case coChargeAPayer: a = {TActionCopieORI::acChargeConstateeAvance, "", "", 2}; break;
    case coProduitARecevoir: a = {TActionCopieORI::acChargeConstateeAvance, "", "", 3}; break;
    default: break;
  }
  return a;
}

// Both the line and the nature are in the key, because one line may have records of different
// natures; duplicates for the same pair give -1 as well.
int32_t NumeroEnregFactureORI(int32_t LeCode, const std::string& Nature) {
  return copie_ori::CleUnique("SELECT FAC_CODE FROM FAC_ECRITURE WHERE (LE_CODE = :LE_CODE) AND (EA_CODE_NATURE = :NATURE)",
                              {{"LE_CODE", Variant(LeCode)}, {"NATURE", Variant(Nature)}}, "FAC_CODE");
}

// The line is searched first because it is more precise than its entry. The mode is part of both
// searches, so a prepaid charge (0) is not taken for a charge payable (2).
int32_t NumeroEnregChargeConstateeAvance(int32_t LeCode, int32_t EcrCode, int32_t Mode) {
  const int32_t parLigne = copie_ori::CleUnique(
      "SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE WHERE (LE_CODE = :LE_CODE) AND (CCA_MODE = :CCA_MODE)",
      {{"LE_CODE", Variant(LeCode)}, {"CCA_MODE", Variant(Mode)}}, "CCA_CODE");
  if (parLigne >= 0) return parLigne;
  return copie_ori::CleUnique("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE WHERE (ECR_CODE = :ECR_CODE) AND (CCA_MODE = :CCA_MODE)",
                              {{"ECR_CODE", Variant(EcrCode)}, {"CCA_MODE", Variant(Mode)}}, "CCA_CODE");
}

}  // namespace kel
