// The computation of one VAT return (see GenerationDeclarationTVA.h).
#include "vat/returns/GenerationDeclarationTVA.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_VerificationEcritures.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/gross/SaisieTVABrute.h"
#include "vat/returns/AttentesTVA.h"
#include "vat/returns/ClassementLignesTVA.h"
#include "vat/returns/ModuleDeclaratifTVA.h"
#include "vat/returns/RubriquesDeclarationTVA.h"

namespace kel {

namespace {

// Builds, reloads, stores or removes one month's VAT return, held as a CERFA_TVA row, its
// LIGNE_CERFA_TVA boxes and the SAISIE_HT bases attached to those boxes. Preparer takes the
// month's semaphore, finds or inserts the row, then fills the work tables through Calculer or
// Charger. Terminer writes them back through Enregistrer, or removes a row flagged as made by the
// run. In between, the figures live in the tables behind TRegroupTVA and TSaisieHTTVA, while
// Contexte carries the month, the kind and CtCode. The semaphore stays held from a successful
// Preparer until Terminer, so the two calls go in pairs on one object.
std::unique_ptr<TKELQuery> RequeteDeclaration(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_COMPTA", Sql); }
void ExecuterDeclaration(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }

// A zero date means that the base has no rate date; it is stored as NULL rather than as a real
// day.
std::string DateTauxSQL(TDateTime D) { return D == 0 ? std::string("NULL") : DateSQLTVA(D); }

// A local static is built on first use, so the window can be registered during start-up whatever
// the order in which files are initialised. The whole process shares this one callback.
TFenetreSaisieTVABrute& FenetreBrute() {
  static TFenetreSaisieTVABrute fenetre;
  return fenetre;
}

}  // namespace

// An empty function is accepted: AfficherSaisieTVABrute tests it and then shows nothing.
void DefinirFenetreSaisieTVABrute(TFenetreSaisieTVABrute Fenetre) { FenetreBrute() = std::move(Fenetre); }
const TFenetreSaisieTVABrute& FenetreSaisieTVABrute() { return FenetreBrute(); }

TGenerationDeclarationTVA::TGenerationDeclarationTVA() = default;

// Gives the semaphore back when a run is dropped between Preparer and Terminer. It touches no row:
// removal belongs to Terminer(false) and to the failure path of Preparer. The exception stops here
// because one leaving a destructor would end the program.
TGenerationDeclarationTVA::~TGenerationDeclarationTVA() {
  try {
    Liberer();
  } catch (const std::exception&) {
    // The row ages out with its heartbeat stopped.
  }
}

// The flag falls before the call, so a second Liberer does nothing, even after Desactiver has
// thrown.
void TGenerationDeclarationTVA::Liberer() {
  if (!FVerrouTenu) return;
  FVerrouTenu = false;
  SemaphoreCompta().Desactiver(FVerrou);
}

// False comes with a Message for a bad month or a blocked ledger, and with an empty one when the
// semaphore is not obtained; no row has been touched in these cases. A failure after that point is
// thrown. True means that the work tables are filled and the semaphore is held.
bool TGenerationDeclarationTVA::Preparer(const std::function<TReponseExistantTVA()>& Existant, std::string& Message) {
  Message.clear();
  TContexteDeclarationTVA& c = Contexte;
  TDateTime premier = 0;
  // Encoding the first of the month checks month and year together: 13/2024 is refused here,
  // before it can reach a lock name or a query.
  if (!TryEncodeDate(c.Annee, c.Mois, 1, premier) || premier < 0) {
    Message = "La date indiquée est incorrecte !";
    return false;
  }
  // Read once, used twice: with blocking mode "2" it stops the run before anything is locked,
  // otherwise it becomes a warning in the context's list.
  const bool nonValidees = ExisteEcrituresNonValidees(c.DernierJourMois());
  if (nonValidees && ModeBlocageEDI() == "2") {
    Message = "GENERATION IMPOSSIBLE ! Il existe des écritures non validées pour la période demandée !";
    return false;
  }
  // May 2024 gives "DECL_TVA_5/2024". The name holds neither the group nor the kind, so two
  // returns of one month exclude each other even when their kinds differ.
  FVerrou = Format("DECL_TVA_%d/%d", c.Mois, c.Annee);
  if (SemaphoreCompta().Activer(FVerrou, true) != TResultatSemaphore::Succes) return false;
  // Set before the try block, so that the catch below can release what was just taken.
  FVerrouTenu = true;
  try {
    // Emptied before the warning is added, which would otherwise be lost.
    c.Erreurs.clear();
    if (nonValidees) c.AjouterErreur("ATTENTION ! Il existe des écritures non validées pour la période demandée !");

    // The stored return of the month, of the kind of the return.
    const std::string cle = Format("CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND CT_GROUPE = %s", c.Annee, c.Mois,
                                   BooleenSQLTVA(c.Groupe).c_str());
    std::vector<int32_t> genres;
    // These two kinds are searched under their own number alone. The others look for kind 0, then
    // kind 1, so a row stored under either is found again, and 0 wins when both exist.
    if (c.Assujetti == TTypeTVAAssujetti::tta3310A || c.Assujetti == TTypeTVAAssujetti::ttaUnique)
      genres = {c.AssujettiEntier()};
    else
      genres = {0, 1};
    c.CtCode = 0;
    for (int32_t g : genres) {
      std::unique_ptr<TKELQuery> q =
          RequeteDeclaration(Format("SELECT CT_CODE FROM CERFA_TVA WHERE %s AND CT_ASSUJETTI = %d", cle, g));
      if (!q->Eof()) {
        c.CtCode = q->Fields()[0]->AsInteger();
        break;
      }
    }
    // The single taxable person declares under the group's regime, every other return under the dossier's own.
    const TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
    const std::string regime = Trim(c.Assujetti == TTypeTVAAssujetti::ttaUnique ? dossier.DOS_REG_AU : dossier.DOS_REG);
    FCreeeParLeTraitement = false;
    if (c.CtCode == 0) {
      ExecuterDeclaration(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_DOS_REG, CT_CP, "
                                 "CT_ASSUJETTI) VALUES (%d, %d, FALSE, %s, %s, %s, %d)",
                                 c.Annee, c.Mois, BooleenSQLTVA(c.Groupe), TexteSQLTVA(regime), BooleenSQLTVA(c.AcompteCP),
                                 c.AssujettiEntier()));
      // The new row's code is read back as the highest one for the month and group flag. The
      // semaphore keeps another run of this kind from inserting a row for the month in between.
      c.CtCode = RequeteDeclaration(Format("SELECT MAX(CT_CODE) FROM CERFA_TVA WHERE %s", cle))->Fields()[0]->AsInteger();
      c.NouveauCERFA = true;
      FCreeeParLeTraitement = true;
    } else if (Existant() == TReponseExistantTVA::Regenerer) {
      ExecuterDeclaration(Format("UPDATE CERFA_TVA SET CT_DOS_REG = %s, CT_CP = %s, CT_ASSUJETTI = %d WHERE CT_CODE = %d",
                                 TexteSQLTVA(regime), BooleenSQLTVA(c.AcompteCP), c.AssujettiEntier(), c.CtCode));
      c.NouveauCERFA = true;
      FCreeeParLeTraitement = true;
    } else {
      c.NouveauCERFA = false;
    }

    CreerTablesTravailDeclarationTVA();
    Pages = ChargerListeEtatsDeclaration(c);
    // The boxes of the pages, then the extra ones of Rubriques, are seeded before any figure is
    // written. A code found in both lists is added once.
    for (const std::string& r : RubriquesPagesDeclaration(Pages)) TRegroupTVA::AjouterSiAbsente(r);
    for (const std::string& r : Rubriques) TRegroupTVA::AjouterSiAbsente(r);
    if (c.NouveauCERFA)
      Calculer();
    else
      Charger();
    // The cessation boxes.
    const bool simplifie = c.TypeTVA == TTypeTVA::ttvaCA12 || c.TypeTVA == TTypeTVA::ttvaCA12A;
    // Runs after Calculer or Charger, so the dossier's present state prevails over cessation boxes
    // read back from a stored return.
    if (ActiviteArretee()) {
      TRegroupTVA::EcrireTexte("COCHE_CESSION", "X");
      if (simplifie) {
        TRegroupTVA::EcrireTexte("CCDE_DATE", DateToStr(FinExercice()));
        TRegroupTVA::EcrireTVA("CCDETVA", Currency::DepuisEntier(1));
      }
    } else {
      // All three are emptied, including the two that only the simplified regimes fill, since a
      // reloaded return may have brought them back.
      for (const char* b : {"COCHE_CESSION", "CCDE_DATE", "CCDETVA"}) TRegroupTVA::Ecrire(b, "", Currency(), Currency());
    }
  } catch (...) {
    // The row goes before the semaphore, so another run cannot find it in between.
    if (FCreeeParLeTraitement) Supprimer();
    Liberer();
    throw;
  }
  return true;
}

// A group, 3310A or single taxable person's return takes nothing from the ledger; Calculer and
// Charger both rely on this test to skip the gross VAT window.
bool TGenerationDeclarationTVA::LitLesEcritures() const {
  const TContexteDeclarationTVA& c = Contexte;
  return !c.Groupe && c.Assujetti != TTypeTVAAssujetti::tta3310A && c.Assujetti != TTypeTVAAssujetti::ttaUnique;
}

void TGenerationDeclarationTVA::AfficherSaisieTVABrute() const {
  const TFenetreSaisieTVABrute& fenetre = FenetreBrute();
  if (fenetre) fenetre(Contexte.Mois, Contexte.Annee, Contexte.NouveauCERFA, Contexte.AssujettiEntier());
}

// With Neant or AcompteCP set, the ledger and its window are skipped, but the cumulated boxes, the
// address and the vehicle and TIC taxes are still worked out. CalculerSaisieHT comes after the
// receipts and payments have been settled, since it must see the final rows.
void TGenerationDeclarationTVA::Calculer() {
  TContexteDeclarationTVA& c = Contexte;
  TRubriquesDeclarationTVA rubriques(c);
  if (LitLesEcritures() && !c.Neant && !c.AcompteCP) {
    TExtractionTVA extraction(c);
    ExecuterAttenteTVA("Patientez...", "Recherche des montants HT et calcul des TVA...", [&extraction] { extraction.ExtraireCompta(); });
    // The window's position is drawn from the rows just read; its boxes say whether the receipts and payments
    // entered stand in for the ledger's rows on VAT due on receipts.
    AfficherSaisieTVABrute();
    extraction.ChargerAjustements();
    // Both the switch and this return's own option must be on. The ledger's rows are removed
    // before the entered receipts are loaded, otherwise the same VAT could count twice.
    if (SaisieEncaissementsClients() && OptionSaisieTVABrute(c.CtCode, TTypeTVAEncaissDecaiss::tedEncaissement)) {
      extraction.SupprimerCollecteesEncaissement();
      extraction.ChargerEncaissements();
    }
    // Decided apart from the receipts: a return may take entered payments while its sales stay on
    // the ledger, or the reverse.
    if (SaisieDecaissementsFournisseurs() && OptionSaisieTVABrute(c.CtCode, TTypeTVAEncaissDecaiss::tedDecaissement)) {
      extraction.SupprimerDeductiblesDecaissement();
      extraction.ChargerDecaissements();
    }
    rubriques.CalculerSaisieHT();
  }
  rubriques.CalculerRubriquesCumulees();
  rubriques.ChargerAdresseCDI();
  rubriques.ChargerTaxesVehiculesTIC();
  if (c.Assujetti == TTypeTVAAssujetti::ttaUnique && !c.Neant)
    ExecuterAttenteTVA("Patientez", "Traitement en cours...", [&rubriques] { rubriques.RecupDecl3310MAU(); });
}

// The gross VAT window comes before the wait window, not inside it, and is left out of a preview.
// Whatever happens there, the boxes are read from the stored lines.
void TGenerationDeclarationTVA::Charger() {
  if (!ApercuSeul && LitLesEcritures()) AfficherSaisieTVABrute();
  ExecuterAttenteTVA("Patientez...", "Chargement de la déclaration...", [this] { ChargerLignes(); });
}

void TGenerationDeclarationTVA::ChargerLignes() {
  TRubriquesDeclarationTVA rubriques(Contexte);
  std::vector<std::string> refs;
  {
    std::unique_ptr<TKELQuery> q = RequeteDeclaration(
        Format("SELECT LCT_CODE, LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", Contexte.CtCode));
    for (q->First(); !q->Eof(); q->Next()) {
      // A stored box the pages do not show is kept: storing again rewrites the return from these rows.
      TRegroupTVA::AjouterSiAbsente(q->Fields()[1]->AsString());
      rubriques.AjouterMontantRubrique(q->Fields()[1]->AsString(), q->Fields()[2]->AsString(), true, true,
                                       MontantChampTVA(*q->Fields()[4]), MontantChampTVA(*q->Fields()[3]));
    }
  }
  // SAISIE_HT knows its box only by LCT_CODE, so the join supplies the reference by which bases
  // and boxes are matched in the work tables.
  std::unique_ptr<TKELQuery> q = RequeteDeclaration(Format(
      "SELECT LIGNE_CERFA_TVA.LCT_REF, SAISIE_HT.TVA_CODE, SAISIE_HT.SH_REF_REPART, SAISIE_HT.SH_MT_CALC, SAISIE_HT.SH_MT_SAISIE, "
      "SAISIE_HT.SH_MT_ANTERIEUR, SAISIE_HT.SH_MT_COMPTA, SAISIE_HT.SH_MT_REGUL, SAISIE_HT.SH_DATE_TAUX, SAISIE_HT.SH_TAUX FROM "
      "SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON SAISIE_HT.LCT_CODE = LIGNE_CERFA_TVA.LCT_CODE WHERE LIGNE_CERFA_TVA.CT_CODE = %d",
      Contexte.CtCode));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneSaisieHT l;
    l.Ref = q->Fields()[0]->AsString();
    l.CodeTVA = q->Fields()[1]->AsString();
    l.RefRepart = q->Fields()[2]->AsString();
    // CalcNul and Saisi keep NULL apart from zero, with opposite senses. A stored SH_MT_SAISIE of
    // 0 gives Saisi true, an entry of nothing; NULL gives false, no entry at all. Enregistrer
    // writes the same distinction back.
    l.CalcNul = q->Fields()[3]->IsNull();
    l.MtCalc = MontantChampTVA(*q->Fields()[3]);
    l.Saisi = !q->Fields()[4]->IsNull();
    l.MtSaisie = MontantChampTVA(*q->Fields()[4]);
    l.MtAnterieur = MontantChampTVA(*q->Fields()[5]);
    l.MtCompta = MontantChampTVA(*q->Fields()[6]);
    l.MtRegul = MontantChampTVA(*q->Fields()[7]);
    l.DateTaux = DateChampTVA(*q->Fields()[8]);
    l.Taux = MontantChampTVA(*q->Fields()[9]);
    TSaisieHTTVA::Ajouter(l);
  }
}

void TGenerationDeclarationTVA::Enregistrer() {
  const int32_t ct = Contexte.CtCode;
  // Both work tables are read in full before the transaction opens, so a failed read deletes
  // nothing.
  const std::vector<TBoiteRegroup> boites = TRegroupTVA::Toutes();
  const std::vector<TLigneSaisieHT> bases = TSaisieHTTVA::Lire();
  // The former lines and bases go with the new ones in one transaction: a failure keeps the stored return.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  // Bases go first because they are found only through their lines; with the lines gone, the
  // sub-select would match nothing.
  ExecuterDeclaration(Format("DELETE FROM SAISIE_HT WHERE LCT_CODE IN (SELECT LCT_CODE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d)", ct));
  ExecuterDeclaration(Format("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", ct));
  for (const TBoiteRegroup& b : boites)
    ExecuterDeclaration(Format("INSERT INTO LIGNE_CERFA_TVA (LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA, CT_CODE) VALUES (%s, %s, %s, %s, %d)",
                               TexteSQLTVA(b.Ref), TexteSQLTVA(b.Texte), ReelSQLTVA(b.HT), ReelSQLTVA(b.TVA), ct));
  // The inserts do not return the new LCT_CODE values, so they are read back to attach the bases.
  std::unique_ptr<TKELQuery> q = RequeteDeclaration(Format("SELECT LCT_CODE, LCT_REF FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", ct));
  std::vector<std::pair<int32_t, std::string>> lignes;
  for (q->First(); !q->Eof(); q->Next()) lignes.emplace_back(q->Fields()[0]->AsInteger(), q->Fields()[1]->AsString());
  // Closes the cursor before the next writes start.
  q.reset();
  for (const auto& [lct, ref] : lignes)
    for (const TLigneSaisieHT& l : bases) {
      // A base goes under the line bearing its reference: two bases on "08" give two SAISIE_HT
      // rows with one LCT_CODE. One whose reference has no box is not written.
      if (l.Ref != ref) continue;
      ExecuterDeclaration(Format("INSERT INTO SAISIE_HT (SH_MT_CALC, SH_MT_SAISIE, LCT_CODE, TVA_CODE, SH_MT_COMPTA, SH_MT_ANTERIEUR, "
                                 "SH_MT_REGUL, SH_DATE_TAUX, SH_TAUX, SH_REF_REPART) VALUES (%s, %s, %d, %s, %s, %s, %s, %s, %s, %s)",
                                 l.CalcNul ? std::string("NULL") : ReelSQLTVA(l.MtCalc),
                                 l.Saisi ? ReelSQLTVA(l.MtSaisie) : std::string("NULL"), lct, TexteSQLTVA(l.CodeTVA),
                                 ReelSQLTVA(l.MtCompta), ReelSQLTVA(l.MtAnterieur), ReelSQLTVA(l.MtRegul),
                                 DateTauxSQL(l.DateTaux), ReelSQLTVA(l.Taux), TexteSQLTVA(l.RefRepart)));
    }
  bloc.Valider();
}

// Deletes from the bases up to the return's own row, each step while the rows that lead to it
// still exist, and all in one transaction.
void TGenerationDeclarationTVA::Supprimer() {
  const int32_t ct = Contexte.CtCode;
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  ExecuterDeclaration(Format("DELETE FROM SAISIE_HT WHERE LCT_CODE IN (SELECT LCT_CODE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d)", ct));
  ExecuterDeclaration(Format("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", ct));
  ExecuterDeclaration(Format("DELETE FROM CERFA_TVA WHERE CT_CODE = %d", ct));
  bloc.Valider();
}

// Refusing a return that was merely loaded changes nothing but the semaphore, which is released
// after the writes, on success as on failure.
void TGenerationDeclarationTVA::Terminer(bool Accepte) {
  try {
    if (Accepte) {
      ExecuterAttenteTVA("Patientez...", "Enregistrement de la déclaration...", [this] { Enregistrer(); });
      const TTypeTVA type = Contexte.TypeTVA;
      // The refund lookup numbers the regimes in its own way: CA3 is 1, CA12 is 2, CA12A is 3.
      // Another type raises an error instead of being looked up under a wrong number.
      const int32_t genre = type == TTypeTVA::ttvaCA3 ? 1 : type == TTypeTVA::ttvaCA12 ? 2 : type == TTypeTVA::ttvaCA12A ? 3 : -1;
      if (genre < 0) throw EGestion(Format("Type de TVA non géré ! (%d)", static_cast<int>(type)));
      // A member's return and a 3310A are marked "N" without looking for a request.
      const bool sansRemboursement =
          Contexte.Assujetti == TTypeTVAAssujetti::ttaMembre || Contexte.Assujetti == TTypeTVAAssujetti::tta3310A;
      const bool rembourse = !sansRemboursement && EstRemboursementDemande(Contexte.Mois, Contexte.Annee, genre,
                                                                           Contexte.AssujettiEntier(), Contexte.Groupe);
      // Both answers are written, so a return stored again after its request has gone turns from
      // "O" back to "N".
      ExecuterDeclaration(Format("UPDATE CERFA_TVA SET CT_REMB = %s, CT_GROUPE = %s WHERE CT_CODE = %d",
                                 rembourse ? "\"O\"" : "\"N\"", BooleenSQLTVA(Contexte.Groupe), Contexte.CtCode));
      // An "ST" dossier's follow-up rows of the firm take the figures just stored.
      if (!ApercuSeul && RegimeModuleDeclaratifTVA())
        EnregistrerAnnuelleModuleDeclaratifTVA(Contexte.CtCode, Contexte.Annee, Contexte.Mois);
    } else if (FCreeeParLeTraitement) {
      Supprimer();
    }
  } catch (...) {
    Liberer();
    throw;
  }
  Liberer();
}

}  // namespace kel
