// The deductions assistant window's rules (see FormeDPIDPA.h).
#include "yearend/deductions/assistant/FormeDPIDPA.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"
#include "yearend/deductions/assistant/ExtraComptableDPIDPA.h"
#include "yearend/deductions/assistant/StocksDPI.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {

namespace {

// Turns exercise dates, the DPI stock follow-up and the shares rows into the texts, lines and
// amounts of the assistant window. The first functions work from dates alone, while the shares
// lines and the cycle note query the dossier's bases directly. Extra-accounting values go through
// the generator passed by the caller: CreerExtraComptableDPIDPA opens one transaction, and
// GenererExtraComptableDPIStock either writes inside it or runs one of its own, as Previsu tells.
// The document functions keep no state here and store their change as unique elements through
// TElementsDPIDPA.
std::string DateJJMMAAAA(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%2.2d/%2.2d/%4.4d", j, m, a);
}

}  // namespace

// Compares whole days, since a TDateTime carries the hour in its fraction: an exercise closing on
// the revision day itself is accepted whatever the hours. A revision date of 0 counts as none and
// gives no refusal.
std::string RefusRevisionDPIDPA(TDateTime Fin, TDateTime Revision) {
  if (Revision != 0 && std::floor(Fin) < std::floor(Revision))
    return "DAZ non disponible en révision N+1.\r\nLa gestion de l'DAZ demande la clôture de l'exercice.";
  return std::string();
}

// Two dates decide separately: the closing year shows the tab, the opening year allows the
// generation. July 2025 to June 2026 gives Visible and Generation; January to December 2026 gives
// Visible with Blocage filled. A closing before 2019 returns the defaults, with Blocage empty.
TOngletDEP OngletDEP(TDateTime Debut, TDateTime Fin) {
  TOngletDEP o;
  if (KELDateHeure::Annee(Fin) < 2019) return o;
  o.Visible = true;
  o.Generation = KELDateHeure::Annee(Debut) < 2026;
  if (!o.Generation)
    o.Blocage = "L'exercice en cours qui débute au " + DateJJMMAAAA(Debut) + " ne peut pas bénéficier de la Déduction pour " +
                " Epargne de Précaution." + "\r\n" + "Le résultat fiscal ne sera pas impacté";
  return o;
}

std::string TitreDPIDPA(TDateTime FinPeriode0) { return "Déduction pour épargne/suivi DPI au " + DateJJMMAAAA(FinPeriode0); }

std::vector<TLignePartSocialeDPI> LignesPartsSocialesDPI() {
  std::vector<TLignePartSocialeDPI> r;
  std::unique_ptr<TKELQuery> parts =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT DPS_CODE, IM_NUM, DPS_MONTANT FROM DPI_PARTS_SOC ORDER BY DPS_CODE");
  for (parts->First(); !parts->Eof(); parts->Next()) {
    // Shares, assets and accounts sit behind three different aliases, so the link is made row by
    // row here. The false argument leaves the query closed until its parameter is set; Open then
    // runs it.
    std::unique_ptr<TKELQuery> immo = KELBdd::CreerRequete(
        "DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_NPCI, IM_DATE, IM_VAL FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
    immo->ParamByName("NUM").SetAsString(parts->FieldByName("IM_NUM").AsString());
    immo->Open();
    if (immo->Eof()) continue;
    TLignePartSocialeDPI l;
    l.DpsCode = parts->FieldByName("DPS_CODE").AsInteger();
    // The asset's own value stands in when the share has no amount; a stored 0 is an amount and
    // stays 0.
    l.Montant = parts->FieldByName("DPS_MONTANT").IsNull() ? immo->FieldByName("IM_VAL").AsCurrency()
                                                           : parts->FieldByName("DPS_MONTANT").AsCurrency();
    l.ImNum = immo->FieldByName("IM_NUM").AsString();
    l.ImLib = immo->FieldByName("IM_LIB").AsString();
    l.ImNpci = immo->FieldByName("IM_NPCI").AsString();
    l.ImDate = immo->FieldByName("IM_DATE").IsNull() ? 0 : immo->FieldByName("IM_DATE").AsDateTime();
    std::unique_ptr<TKELQuery> cpt = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", false);
    cpt->ParamByName("CPT").SetAsString(l.ImNpci);
    cpt->Open();
    // An unknown account keeps the line, with an empty CptLib.
    if (!cpt->Eof()) l.CptLib = cpt->FieldByName("CPT_LIB").AsString();
    // Numbered after the skip above, so the lines have no gap: of three shares whose second has no
    // asset, the third gets 2.
    l.IndiceLigne = static_cast<int32_t>(r.size()) + 1;
    r.push_back(l);
  }
  return r;
}

std::string QuestionSuppressionPartSociale(const TLignePartSocialeDPI& Ligne) {
  return Format("Etes-vous sûr de vouloir supprimer l’immobilisation %s %s ?", Ligne.ImNum, Ligne.ImLib);
}

bool GenererExtraComptableDPIStock(TGenererEcritureAssistantTransactionel& Gen, const TSuiviDPIStock& Stocks, Currency DPINurn5,
                                   bool DPINurn5Suppr, bool Previsu) {
  // When the caller already holds a transaction it passes Previsu, and neither the opening nor the
  // closing call is made here.
  const bool propre = !Previsu;
  if (propre) Gen.DebutTransaction();
  const std::vector<TExerciceDPIStock> exercices = Stocks.Exercices();
  const auto exercice = [&exercices](int32_t i) -> const TExerciceDPIStock* {
    for (const TExerciceDPIStock& e : exercices)
      if (e.Indice == i) return &e;
    return nullptr;
  };
  for (int32_t k = 0; k <= 5; ++k) {
    const TExerciceDPIStock* e = exercice(k);
    // Exercises are looked up by index, not by position, and the writing stops at the first
    // missing one, as does the inner loop on the older exercises.
    if (e == nullptr) break;
    const std::string annee = std::to_string(e->Annee);
    Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_AN%0:d", k), 0, Currency::DepuisEntier(e->Annee), annee, true);
    Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_SDN%0:d", k), 0, e->StockDebut, "", true);
    Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_SFN%0:d", k), 0, e->StockFin, "", true);
    const std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT DS_MT_DEDUC FROM DPI_STOCK WHERE DS_CODE = %d", e->Code));
    Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_MTN%0:d", k), 0, q->Eof() ? Currency() : q->FieldByName("DS_MT_DEDUC").AsCurrency(),
                               "", true);
    // The allocation lines: the five older exercises, each with what this one takes of its DPI.
    for (int32_t a = 1; a <= 5; ++a) {
      const TExerciceDPIStock* ancien = exercice(k + a);
      if (ancien == nullptr) break;
      // For exercises 1 to 5 the same code is sent again with the entered DPI once a second older
      // exercise is found; exercise 0 sends the DS_MT_DEDUC amount alone.
      if (k > 0 && a > 1)
        Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_MTN%0:d", k), 0, e->DPIStock.value_or(Currency()), "", true);
      // Reads what exercise k takes from the one a years older: k = 2 and a = 3 pair exercise 2
      // with exercise 5. Without an allocation row the amount is sent as 0, not skipped.
      std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT DSU_UTIL FROM DPI_STOCK_UTIL WHERE DS_CODE = %d AND DS_CODE_UTIL = %d", e->Code, ancien->Code));
      Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_AN%0:d_%1:d", k, a), 0, Currency::DepuisEntier(ancien->Annee),
                                 std::to_string(ancien->Annee), true);
      Gen.MajExtraComptableLocal(CodeExtraComptableDPI("DPI_MT%0:d_%1:d", k, a), 0,
                                 u->Eof() ? Currency() : u->FieldByName("DSU_UTIL").AsCurrency(), "", true);
    }
  }
  Gen.MajExtraComptableLocal("DPI_NURN5", 0, DPINurn5, "", !DPINurn5Suppr);
  return propre ? Gen.FinTransaction(false) : true;
}

bool CreerExtraComptableDPIDPA(TGenererEcritureAssistantTransactionel& Gen, bool GenerationDEP, Currency Deduction,
                               const TSuiviDPIStock& Stocks, Currency DPINurn5, bool DPINurn5Suppr, const TSuiviDEP* DEP,
                               int32_t AnneePeriode0) {
  Gen.DebutTransaction();
  if (GenerationDEP) {
    // The "RN" regime receives the deduction under a single code, any other regime under two codes
    // with the same amount.
    if (RegimeFiscalDossier() == "RN") {
      Gen.MajExtraComptableLocal("SXP", 0, Deduction, "Montant DEP", true);
    } else {
      Gen.MajExtraComptableLocal("SDPI", 0, Deduction, "Montant DEP", true);
      Gen.MajExtraComptableLocal("S39DEP", 0, Deduction, "Montant DEP", true);
    }
  }
  // Passing true keeps the stock values in the transaction opened above, so the deduction, the
  // stocks and the shares are ended together by the one FinTransaction below.
  GenererExtraComptableDPIStock(Gen, Stocks, DPINurn5, DPINurn5Suppr, true);
  MajDetailPartsSocialesDEP(Gen, ReintegrationPartsSociales(AnneePeriode0), DEP);
  return Gen.FinTransaction(true);
}

bool AjouterNoteCycleDPIDPA(bool ComporteDPIStock) {
  if (!ComporteDPIStock) return false;
  const std::string cycle = CyclesAssistantORI("RDPI").substr(0, 1);
  if (cycle.empty()) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CYC_CODE, NOTE_CYCLE_N FROM NOTES_CYCLE WHERE CYC_CODE = :C", false);
  q->ParamByName("C").SetAsString(cycle);
  q->Open();
  // A note made of blanks counts as no note and is replaced; a real one is left alone.
  if (!q->Eof() && !Trim(q->FieldByName("NOTE_CYCLE_N").AsString()).empty()) return false;
  // The first query still tells whether the cycle has a row, which chooses between adding and
  // updating. Both statements name their parameters C and N, so the binding below serves either.
  std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      q->Eof() ? "INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES (:C, :N)" : "UPDATE NOTES_CYCLE SET NOTE_CYCLE_N = :N WHERE CYC_CODE = :C",
      false);
  e->ParamByName("C").SetAsString(cycle);
  e->ParamByName("N").SetAsString("Le dossier comporte une DPI/DPA");
  e->ExecSQL();
  return true;
}

const std::vector<TEtatDPIStock>& EtatsDPIStock() {
  static const std::vector<TEtatDPIStock> etats = {
      {"AGB_DPI_EXERCICE.vre", "Par exercice", "Variations de stocks à rotation lente - par exercice..."},
      {"AGB_DPI_CINQ.vre", "Sur 5 exercices", "Variations de stocks à rotation lente - sur 5 exercices..."},
      {"AGB_DPI.vre", "Recapitulatif", "Récapitulatif des déductions pour investissements..."}};
  return etats;
}

// "MISSION" is a known code with an empty value, hence true; an unknown code returns false and
// leaves Valeur as it was.
bool ChampEtatDPIStock(const std::string& Code, std::string& Valeur) {
  if (Code == "CAB_NOM")
    Valeur = RaisonSocialeCabinet();
  else if (Code == "NOM_DOSSIER")
    Valeur = NomDossier();
  else if (Code == "MONNAIE")
    Valeur = LibelleMonnaie(MonnaieDossier());
  else if (Code == "DATE_FIN_N")
    Valeur = DateToStr(DateRevision());
  else if (Code == "MISSION")
    Valeur.clear();
  else
    return false;
  return true;
}

void LierDocumentDPIDPA(int32_t DaaId) {
  // 0 is a valid id, as -1 is the mark for no document. The annual-file flag is not touched by a
  // new link.
  if (DaaId < 0) return;
  TElementsDPIDPA e;
  e.ModifierElementUnique(tedGED, Currency::DepuisEntier(DaaId));
}

void SupprimerLienDocumentDPIDPA() {
  TElementsDPIDPA e;
  // Both elements are reset, so that a document linked later does not inherit the annual-file flag
  // of the one removed.
  e.ModifierElementUnique(tedGED, Currency::DepuisEntier(-1));
  e.ModifierElementUnique(tedGEDDocInclus, Currency());
}

void InverserDossierAnnuelDPIDPA() {
  TElementsDPIDPA e;
  e.ModifierElementUnique(tedGEDDocInclus, Currency::DepuisEntier(GEDDocInclusDPIDPA() ? 0 : 1));
}

}  // namespace kel
