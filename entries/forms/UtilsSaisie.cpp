// The entry forms' shared helpers (see the header).
#include "entries/forms/UtilsSaisie.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "vat/common/OutilsTVA.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

// Builds line labels, answers questions about used labels, free fields and balances, and leads a
// settlement line to its VAT split. The helpers hold no state of their own: they read through
// fresh queries or through the accounting module's shared tables, where a FindKey changes the
// current row for other users of the table. For a split, RepartirTVAReglementLigne first decides
// whether the account needs one, then records it automatically or falls back on
// AppelerTVAEncaisseDecaisse and its window. An account without a row gives false in the lookups
// rather than an error.
std::string UtilsSaisie::ConstruireLibelle(const std::string& MasqueL, const std::string& NumPiece,
                                           const std::string& RefPiece, const std::string& CptLib, uint16_t Jour,
                                           uint16_t Mois, uint16_t Annee) {
  std::string libelle = Trim(MasqueL);
  // A mask made of blanks counts as empty, and leaving here means the date is never encoded, so an
  // impossible date raises nothing in that case.
  if (libelle.empty()) return CptLib;
  const std::string date = DateToStr(EncodeDate(Annee, Mois, Jour));
  // With piece "12" and account label "Martin SA", the mask "Fact. [PIECE] [CPT_LIB]" becomes
  // "Fact. 12 Martin SA". Text outside the four tags is kept as typed.
  RemplacerChaine(libelle, "[PIECE]", NumPiece, true);
  RemplacerChaine(libelle, "[REF_PIECE]", RefPiece, true);
  RemplacerChaine(libelle, "[CPT_LIB]", CptLib, true);
  RemplacerChaine(libelle, "[DATE]", date, true);
  return libelle;
}

bool UtilsSaisie::LibelleExiste(const std::string& Libelle, TDateTime DateEcriture, int32_t EcrCode) {
  TPeriode exercice;
  PeriodeMillesimeDate(false, exercice, DateEcriture);
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(exercice.Deb, ad, md, jd);
  DecodeDate(exercice.Fin, af, mf, jf);
  // A line's date is rebuilt from the entry's year and month and the line's own day, then compared
  // with both ends of the exercise, inclusive. EcrCode is left out so that an entry being edited
  // does not find its own label.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT COUNT(*) AS NB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
             "ECRITURE.ECR_CODE WHERE LE_LIB = %s AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%d, %d, "
             "%d)) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) AND ECRITURE.ECR_CODE <> %d ",
             KELValSQLJet::Instance().Texte(Libelle), ad, md, jd, af, mf, jf, EcrCode));
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

namespace {

// The account letter must appear in the field's list of types: "PC" accepts 'P' and 'C' but not
// 'B'. The journal setting "T" accepts any journal, even one without a letter; otherwise the
// journal's letter must be listed. The account's own flag is required in both cases.
bool ChampLibreApplicable(const TMemTable& Parametres, int Numero, char LettreCompte, char LettreJournal,
                          bool DrapeauCompte) {
  if (LettreCompte == '\0' || !DrapeauCompte) return false;
  const std::string types = UpperCase(Parametres.FieldByName(Format("PS_CHAMP_LIBRE%d_TYPE_CPT", Numero)).AsString());
  if (types.find(LettreCompte) == std::string::npos) return false;
  const std::string natures = Parametres.FieldByName(Format("PS_CHAMP_LIBRE%d_NAT_JNX", Numero)).AsString();
  return natures == "T" || (LettreJournal != '\0' && natures.find(LettreJournal) != std::string::npos);
}

// Without a parameter row the field is off, and only "O", blanks aside, turns it on.
bool GestionActive(TMemTable& Parametres, int Numero) {
  return !Parametres.IsEmpty() &&
         Trim(Parametres.FieldByName(Format("PS_CHAMP_LIBRE%d_GESTION", Numero)).AsString()) == "O";
}

}  // namespace

bool UtilsSaisie::GestionChampsLibre(const std::string& Journal, const std::string& CptCode, int32_t NumChampLibre) {
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE_SAISIE();
  // This gate holds for both fields: while field 1 is off, field 2 does not apply either, whatever
  // its own setting.
  if (!GestionActive(parametres, 1)) return false;
  // The first matching class wins, and an account in none of them gets '\0', which
  // ChampLibreApplicable refuses.
  const char lettreCompte = EstCompteProduit(CptCode) ? 'P' : EstCompteCharge(CptCode) ? 'C' : EstCompteBilan(CptCode) ? 'B' : '\0';
  const int32_t nature = NatureJournal(Journal);
  // Journals of another nature have no letter, so a field applies to them only when its journal
  // setting is "T".
  const char lettreJournal = nature == 1 ? 'A' : nature == 2 ? 'V' : '\0';
  // Both flags stay false when the account has no row, which rules out both fields.
  bool drapeau1 = false, drapeau2 = false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CH_LIBRE1, CPT_CH_LIBRE2 FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(CptCode));
  if (!q->Eof()) {
    drapeau1 = q->FieldByName("CPT_CH_LIBRE1").AsBoolean();
    drapeau2 = q->FieldByName("CPT_CH_LIBRE2").AsBoolean();
  }
  const bool champ1 = ChampLibreApplicable(parametres, 1, lettreCompte, lettreJournal, drapeau1);
  const bool champ2 = GestionActive(parametres, 2) && ChampLibreApplicable(parametres, 2, lettreCompte, lettreJournal, drapeau2);
  switch (NumChampLibre) {
    case 1: return champ1;
    case 2: return champ2;
    case -1: return champ1 || champ2;
    default: return false;
  }
}

bool UtilsSaisie::AppelerTVAEncaisseDecaisse(const std::string& Compte, int32_t NumLgn, IGenererEcriture& GenEcr,
                                             bool RazTmpTVAEncais, bool ValiderAuto) {
  // Without the window nothing is split, and the line's lettering is not read back either.
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsRepartitionTVAEncaissement)) return false;
  const TTypeTVAEncaissDecaiss type = TypeCompte(Compte) == 'F' || EstCompteAcompteFournisseur(Compte)
                                          ? TTypeTVAEncaissDecaiss::tedDecaissement
                                          : TTypeTVAEncaissDecaiss::tedEncaissement;
  const bool resultat = FenetresSaisie().RepartirTVAReglement(&GenEcr, NumLgn, -1, type, RazTmpTVAEncais, ValiderAuto);
  // Done whatever the window answered, so that the line in memory follows the stored lettering
  // even after a false.
  RelireLettrageLigne(NumLgn, GenEcr);
  return resultat;
}

void UtilsSaisie::RepartirTVAReglementLigne(IGenererEcriture& g, int32_t Rang, char Monnaie, int32_t NatureJournal,
                                            int32_t Annee, int32_t Mois, bool RazTmpTVAEncais) {
  const TLigneEcriture l = g.LLignes(Rang);
  const std::string compte = Trim(l.CPT_CODE);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  // The search must come first in this condition: the fields read after it belong to the row it
  // found, and an unknown account leaves without touching them.
  if (!comptes.FindKey({Variant(compte)}) ||
      !RepartitionTVAEncaissementRequise(std::string(1, Monnaie), compte, comptes.FieldByName("CPT_TYPE_TVA").AsString(),
                                         comptes.FieldByName("CPT_COMPTE_REF").AsString(), NatureJournal,
                                         comptes.FieldByName("CPT_INTRA_COMM").AsBoolean()))
    return;
  if (RepartitionTVAAutomatique()) {
    // The reference account's VAT code gives the split at once.
    std::string ligneCA, codeTVA, typeTVA;
    const std::string reference = LireCompteReference(compte);
    // The automatic split needs a reference account, its VAT parameters and a VAT code that is not
    // blank. If one is lacking, control falls through to the window below.
    if (!reference.empty() && LireParamTVACompte(reference, ligneCA, codeTVA, typeTVA) && !Trim(codeTVA).empty()) {
      EnregistrerRepartitionTVAAuto(compte, l.LE_CODE, Annee, Mois, l.LE_JOUR, l.LE_DEB_ORG, l.LE_CRE_ORG);
      return;
    }
  }
  UtilsSaisie::AppelerTVAEncaisseDecaisse(compte, Rang, g, RazTmpTVAEncais, false);
}

bool UtilsSaisie::SoldeBalance(const std::string& Compte, Currency& SoldeN, Currency& SoldeNP1) {
  // Cleared before any exit, so a false answer never leaves the caller's former amounts. A debit
  // of 1200 and a credit of 1500 give -300, a credit balance being negative.
  SoldeN = SoldeNP1 = Currency();
  if (Compte.empty()) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1 FROM BALANCE WHERE CPT_CODE = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(Compte);
  q->Open();
  if (q->Eof()) return false;
  SoldeN = q->FieldByName("BAL_DEB_N").AsCurrency() - q->FieldByName("BAL_CRE_N").AsCurrency();
  SoldeNP1 = q->FieldByName("BAL_DEB_NP1").AsCurrency() - q->FieldByName("BAL_CRE_NP1").AsCurrency();
  return true;
}

bool UtilsSaisie::CompteEnBalance(const std::string& Compte) {
  if (Compte.empty()) return false;
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCE();
  if (balance.FindKey({Variant(Compte)})) return true;
  // The reload is paid for only on a miss; the second search then gives the final answer.
  KELBdd::RafraichirTables({&balance});
  return balance.FindKey({Variant(Compte)});
}

}  // namespace kel
