// The rules of the VAT return assistant (see AssistantTVA.h).
#include "vat/returns/AssistantTVA.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

// Loads the stored VAT returns for the assistant's list and answers the questions asked about a
// row: is it listed, may it be changed, can it go to EDI filing, with which data, colour and entry
// reference. LireDeclarationsAssistantTVA builds the rows in two passes, first the CERFA_TVA
// columns, then the nil mark and the amounts. The other functions take such rows, or their key
// fields, and leave them unchanged. The filter and the filing checks also read the open dossier's
// exercise dates or database, so their answer follows the dossier open at the time of the call.
std::vector<TLigneAssistantTVA> LireDeclarationsAssistantTVA(const TInfosCerfasTVA& Infos, const TDossierTVA& Dossier) {
  std::vector<TLigneAssistantTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CT_CODE, CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG, CT_EDITE, CT_TRANSMIS, "
      "CT_COMPTA, CT_REMB, CT_DAA_ID, CT_SCRAPING_TVA FROM CERFA_TVA ORDER BY CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, "
      "CT_ASSUJETTI");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneAssistantTVA l;
    // Columns are read by position, 0 to 12 in the order of the SELECT, so a column added or moved
    // there shifts these indexes.
    l.CtCode = q->Fields()[0]->AsInteger();
    l.Declaration.Annee = q->Fields()[1]->AsInteger();
    l.Declaration.Mois = q->Fields()[2]->AsInteger();
    l.Declaration.Acompte = q->Fields()[3]->AsBoolean();
    l.Declaration.Groupe = q->Fields()[4]->AsBoolean();
    l.Declaration.Assujetti = q->Fields()[5]->AsInteger();
    l.Declaration.Regime = q->Fields()[6]->AsString();
    l.Edite = q->Fields()[7]->AsBoolean();
    l.Transmis = q->Fields()[8]->AsBoolean();
    l.Compta = q->Fields()[9]->AsBoolean();
    l.Remb = q->Fields()[10]->AsString();
    // A null CT_DAA_ID becomes -1, the same value as the field's default, and stays distinct from
    // a stored 0.
    l.DaaId = q->Fields()[11]->IsNull() ? -1 : q->Fields()[11]->AsInteger();
    l.Scraping = q->Fields()[12]->AsBoolean();
    lignes.push_back(std::move(l));
  }
  // The cursor is released before the second pass, which does its own work for each row.
  q.reset();
  for (TLigneAssistantTVA& l : lignes) {
    // The nil mark is set first because the whole Declaration is then handed to the amount
    // calculation.
    l.Declaration.Neant = DeclarationNeant(l.CtCode);
    l.Montants = CalculerMontantsDeclarationTVA(Infos, l.Declaration, Dossier);
  }
  return lignes;
}

bool DeclarationTVAFiltree(const TLigneAssistantTVA& Ligne, TFiltreAssistantTVA Filtre, bool Recap) {
  const TDeclarationTVA& d = Ligne.Declaration;
  if (d.Acompte) {
    if (Recap) return false;
  } else {
    const bool ordinaire = !d.Groupe && d.Assujetti < 2;
    if (ordinaire && EstDebutExerciceSansDeclaration(d.Annee, d.Mois)) return false;
    if (Recap && !ordinaire) return false;
  }
  // A return is placed by the last day of its month: February 2024 counts as 29/02/2024, so it is
  // still listed for an exercise that starts on 15/02/2024.
  const TDateTime fin = EncodeDate(d.Annee, d.Mois, KELDateHeure::NbJoursMois(d.Mois, d.Annee));
  switch (Filtre) {
    case TFiltreAssistantTVA::faNetNP1: return fin >= DebutExercice();
    case TFiltreAssistantTVA::faN: return fin >= DebutExercice() && fin <= FinExercice();
    case TFiltreAssistantTVA::faTout: return true;
    case TFiltreAssistantTVA::faRevision: return fin >= DebutExercice() && fin <= DateRevision();
  }
  return true;
}

bool AutoriserModificationCERFA(const std::vector<TLigneAssistantTVA>& Lignes, int32_t Annee, int32_t Mois, bool Acompte,
                                bool Groupe, int32_t Assujetti, bool ModeAccesClient, bool DroitRETV) {
  if (!ModeAccesClient || DroitRETV) return true;
  for (const TLigneAssistantTVA& l : Lignes) {
    const TDeclarationTVA& d = l.Declaration;
    // All five key fields must match; the first row found decides, and a key with no row falls
    // through to the permission below.
    if (d.Annee == Annee && d.Mois == Mois && d.Acompte == Acompte && d.Groupe == Groupe && d.Assujetti == Assujetti)
      return !l.Transmis;
  }
  return true;
}

std::string ControlerEDITVA(const TLigneAssistantTVA* Ligne) {
  // This test concerns the dossier, not the row, so its message comes first even when the list is
  // empty.
  if (KELVerificationSignaletique::SirenIDSP(CodeCabinetEnCours(), CodeDossierEnCours()))
    return "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !";
  if (Ligne == nullptr) return "Aucune déclaration / Aucun acompte de TVA à télétransmettre !";
  const TDeclarationTVA& d = Ligne->Declaration;
  if (ExisteMontantNegatifDeclaration(d.Annee, d.Mois, d.Groupe, d.Assujetti, d.Regime))
    return "ATTENTION : ce document comporte des sommes négatives, télétransmission impossible !";
  const TTypeTVA type = TypeTVARegime(d.Regime);
  if (type == TTypeTVA::ttvaCA3) {
    // The 3310-A of January 2023 lost these boxes: a return computed before keeps values there.
    if (d.Annee == 2023 && d.Mois == 1 &&
        KELBdd::ExisteClause("DB_D_COMPTA", "LIGNE_CERFA_TVA",
                             Format("WHERE CT_CODE = %d AND LCT_REF IN (\"35\", \"36\", \"37\", \"38\", \"39\", \"40\", \"41\", "
                                    "\"43\", \"44\", \"45\", \"46\")",
                                    Ligne->CtCode)))
      return "ATTENTION : des valeurs sont présentes en 3310A sur des références inexistantes, veuillez regénérer la "
             "déclaration !";
  } else if (type == TTypeTVA::ttvaCA12) {
    // Only the return of the month in which the exercise ends is tested: with an exercise ending
    // 31/12/2024, that is the one for 12/2024.
    int a = 0, m = 0, j = 0;
    DecodeDate(FinExercice(), a, m, j);
    if (a == d.Annee && m == d.Mois &&
        KELBdd::ExisteClause("DB_D_COMPTA", "LIGNE_CERFA_TVA",
                             Format("WHERE CT_CODE = %d AND LCT_REF IN (\"4A\", \"4B\") AND LCT_TVA <> 0", Ligne->CtCode)))
      return "ATTENTION : des valeurs sont présentes en 3517S sur des références inexistantes, veuillez regénérer la "
             "déclaration !";
  }
  return std::string();
}

// Copies the filing data from the row; PerimetreAssujettiUnique is not set here and keeps its
// default, false.
TDemandeEDITVA DemandeEDITVA(const TLigneAssistantTVA& Ligne) {
  TDemandeEDITVA d;
  d.Annee = Ligne.Declaration.Annee;
  d.Mois = Ligne.Declaration.Mois;
  d.DaaId = Ligne.DaaId;
  d.APayer = Ligne.Montants.A_PAYER;
  d.Acompte = Ligne.Declaration.Acompte;
  d.Groupe = Ligne.Declaration.Groupe;
  d.Regime = Ligne.Declaration.Regime;
  d.Assujetti = Ligne.Declaration.Assujetti;
  return d;
}

// The month is padded to two digits and the year to four: March 2024 gives
// "ORI_RTVA_DECL_03/2024", or "ORI_RTVA_ACOMPTE_03/2024" for an instalment.
std::string ReferenceEcritureDeclarationTVA(int32_t Mois, int32_t Annee, bool Acompte) {
  return Format(Acompte ? "ORI_RTVA_ACOMPTE_%.2d/%.4d" : "ORI_RTVA_DECL_%.2d/%.4d", Mois, Annee);
}

// The order of the tests sets the priority: an instalment wins over the group mark, and a group
// return whose Assujetti is 3 is still "ORANGE_VR".
const char* CouleurGenreDeclarationTVA(const TDeclarationTVA& Declaration) {
  if (Declaration.Acompte) return "VERT_VR";
  if (Declaration.Groupe || Declaration.Assujetti == 2) return "ORANGE_VR";
  if (Declaration.Assujetti == 3) return "BLEU_VR";
  return "JAUNE_VR";
}

}  // namespace kel
