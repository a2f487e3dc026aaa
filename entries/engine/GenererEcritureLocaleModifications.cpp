// The synchronised generator's changes of a held entry: the field changes of a line, the transfer of a stored
// entry to another period or journal, the copy of a loaded entry back into the web dossier, the side records
// of an entry and its lines, the queries on the lines held and the analytic marking of their accounts.
// Side records are written into the local rows at once; what the web dossier must learn is queued as web
// statements naming the entry or the line by its marker, which the mapper replaces by the web code. Texts of
// those statements take the web copy's quoting (its session runs NO_BACKSLASH_ESCAPES).
#include <cmath>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

// ---- Line changes --------------------------------------------------------------------------------------------

namespace {

// Works on a copy of the held line: the caller's lambda changes the copy, then the whole record
// goes through ModifierEnregLigne. The fields the lambda leaves alone go back with their current
// values. Since the field changes below share this path, a rule that must hold for all of them
// belongs in ModifierEnregLigne, whose result is returned unchanged.
template <class FModifier>
TErreurEcriture ModifierChamp(TGenererEcritureLocale& Generateur, int32_t Index, FModifier Modifier) {
  TLigneEcriture ligne = Generateur.LLignes(Index);
  Modifier(ligne);
  return Generateur.ModifierEnregLigne(Index, ligne);
}

}  // namespace

TErreurEcriture TGenererEcritureLocale::ModifierLigne(int32_t Index, uint8_t LeJour, const std::string& LePiece,
                                                      const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                                      const std::string& CptCode, const std::string& TvaCode,
                                                      Currency LeQte, const std::string& UnCode,
                                                      const std::string& LeFacture, Currency LeQte2,
                                                      const std::string& UnCode2) {
  // Capturing by reference is enough here: ModifierChamp runs the lambda before it returns, while
  // the arguments still exist.
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) {
    TGenererEcriture::RemplacerChampsLigne(l, LeJour, LePiece, LeLib, LeDebOrg, LeCreOrg, CptCode, TvaCode, LeQte,
                                           UnCode, LeFacture, LeQte2, UnCode2);
  });
}

// The day is not checked here; a refusal can come only from ModifierEnregLigne and reaches the
// caller as the returned code.
TErreurEcriture TGenererEcritureLocale::ModifierJourLigne(int32_t Index, uint8_t LeJour) {
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) { l.LE_JOUR = LeJour; });
}

TErreurEcriture TGenererEcritureLocale::ModifierPieceLigne(int32_t Index, const std::string& LePiece) {
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) { l.LE_PIECE = LePiece; });
}

TErreurEcriture TGenererEcritureLocale::ModifierFactureLigne(int32_t Index, const std::string& LeFacture) {
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) { l.LE_FACTURE = LeFacture; });
}

TErreurEcriture TGenererEcritureLocale::ModifierGedLigne(int32_t Index, const std::string& LeGed) {
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) { l.LE_GED = LeGed; });
}

TErreurEcriture TGenererEcritureLocale::ModifierLibelleLigne(int32_t Index, const std::string& LeLibelle) {
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) { l.LE_LIB = LeLibelle; });
}

TErreurEcriture TGenererEcritureLocale::ModifierReglementLigne(int32_t Index, char LeRegl) {
  return ModifierChamp(*this, Index, [&](TLigneEcriture& l) { l.LE_REGL = LeRegl; });
}

// ---- Transfer -----------------------------------------------------------------------------------------------

TErreurEcriture TGenererEcritureLocale::TrfEcriture(int32_t EcrNum, int32_t A, int32_t M, const std::string& JnlCode,
                                                    int32_t J) {
  // With the four flags off, the empty texts are never read: the transfer changes the period, the
  // journal and, if J asks for it, the day.
  return TrfEcriture(EcrNum, A, M, JnlCode, J, false, false, false, false, "", "", "", "");
}

// Runs in a fixed order: check the target period, load the stored entry, change its header, then
// each of its lines, and validate at the end. Invalid periods are raised as exceptions, while
// refusals of the header or of a line come back as an error code.
TErreurEcriture TGenererEcritureLocale::TrfEcriture(int32_t EcrNum, int32_t A, int32_t M, const std::string& JnlCode,
                                                    int32_t J, bool ModifierPiece, bool ModifierFacture,
                                                    bool ModifierLibelle, bool ModifierMonnaie,
                                                    const std::string& Piece, const std::string& Facture,
                                                    const std::string& Libelle, const std::string& ChoixMonnaie) {
  // Must come first, since EncodeDate just below and DaysInAMonth further on need a real year and
  // month.
  if (A < 1 || M < 1 || M > 12) throw EGestion(Format("Période de transfert invalide (%d/%d) !", M, A));
  // The first day of the target month is compared, so one closed day closes the whole month. With
  // a definitive edition of 15 March, 1 March is not later and March is refused, while 1 April is
  // later and April is accepted.
  if (DateEditionDefinitive() >= EncodeDate(A, M, 1))
    throw EGestion("La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  // The transfer moves an entry that was already checked when it was entered.
  SetControles(false);
  // From here FEcriture and ListeLigneEcr describe the entry being moved; the steps below read
  // their defaults from them.
  ChargerEcriture(EcrNum, false);

  // A bank journal taking an entry of a purchases one: the entry's document goes onto each of its lines.
  const std::string gedEcriture = FEcriture.ECR_GED;
  // Decided before the header is changed, because the test needs the journal the entry comes from,
  // and the calls below are handed the new one. The document code is copied out for the same
  // reason.
  const bool copierGed = !gedEcriture.empty() && TypeJournal(JnlCode) == "B" && TypeJournal(FEcriture.JNL_CODE) == "P";

  TErreurEcriture resultat;
  // An empty choice keeps the entry's own currency; otherwise the first character alone is used.
  // The reference and the external flag are passed back as loaded, so the transfer leaves them
  // alone.
  if (ModifierMonnaie)
    resultat = ModifierEcritureMonnaie(A, static_cast<uint8_t>(M),
                                       ChoixMonnaie.empty() ? FEcriture.ECR_MON : ChoixMonnaie[0], JnlCode,
                                       FEcriture.ECR_EXT, FEcriture.ECR_REF, -1);
  else
    resultat = ModifierEcriture(A, static_cast<uint8_t>(M), JnlCode, FEcriture.ECR_EXT, FEcriture.ECR_REF, -1);
  // Stops before any line is touched when the header is refused.
  if (resultat != eeOk) return resultat;

  // Taken from the target month, not the source one, as the lines must fit where they arrive.
  const int32_t joursDuMois = DaysInAMonth(A, M);
  for (int32_t i = 0; i < static_cast<int32_t>(ListeLigneEcr.size()); ++i) {
    TLigneEcriture ligne = LLignes(i);
    // A positive J puts all the lines on that day. Otherwise each line keeps its own day, brought
    // back to the month's last one if needed: moved to April, a line of the 31st goes to the 30th
    // and one of the 12th stays.
    if (J > 0)
      ligne.LE_JOUR = static_cast<uint8_t>(J);
    else if (ligne.LE_JOUR > joursDuMois)
      ligne.LE_JOUR = static_cast<uint8_t>(joursDuMois);
    // The flag decides, not the text: ModifierPiece with an empty Piece clears the piece of each
    // line. The invoice and the label follow the same rule.
    if (ModifierPiece) ligne.LE_PIECE = Piece;
    if (ModifierFacture) ligne.LE_FACTURE = Facture;
    if (ModifierLibelle) ligne.LE_LIB = Libelle;
    if (copierGed) ligne.LE_GED = gedEcriture;
    resultat = ModifierEnregLigne(i, ligne);
    // The first refused line ends the transfer with its code, and Valider is not reached.
    if (resultat != eeOk) return resultat;
  }
  // Passing true lets Valider put the current collaborator and today's date on the header as its
  // entry marks.
  return Valider(true);
}

// ---- Copy of a loaded entry back into the web dossier ---------------------------------------------------------

void TGenererEcritureLocale::CopierDansIVolta() {
  // The existence test is passed as a function, so it is evaluated only if the shared check calls
  // it. This check precedes any queued statement, so an exception from it leaves nothing half
  // copied.
  TGenererEcriture::ControlerCopieDansIVolta(FEcriture, [this] { return GetEcrIVoltaExiste(); });

  // The header, dated as a client entry; the held header itself stays as it was.
  TEcriture entete = FEcriture;
  // A date already present is kept. For a new one, floor drops the time of day and leaves the
  // plain date.
  if (entete.ECR_IVOLTA == 0) entete.ECR_IVOLTA = std::floor(Now());
  AjouterCreationEnteteWeb(entete, true);
  // Set once the header is queued, so that the held state agrees with what the web dossier is
  // about to receive.
  FEcrIVoltaExiste = true;
  FInitIVolta = true;

  bool lettree = false;
  // The web dossier's balance gets the lines back only when the firm publishes its figures there.
  const bool balanceWeb = DataModuleBDDCompta().ParIVolta();
  for (const TLigneEcriture& ligne : ListeLigneEcr) {
    // The account is prepared ahead of the line that names it.
    PreparerCompteWeb(ligne.CPT_CODE);
    // The web dossier gets the line without its lettering: the client letters again there.
    TLigneEcriture copie = ligne;
    // The lettering is removed from the copy only; the held line keeps its own. The flag remembers
    // that at least one line had some, which the task recorded after the loop needs to know.
    if (!copie.LE_LET.empty()) {
      lettree = true;
      copie.LE_LET.clear();
      copie.LE_LETP1 = false;
      copie.LE_LET_PARTIEL = false;
      copie.LE_DATE_LET = 0;
    }
    // The amounts in the dossier's currency are those of the line's local row (the load wrote it).
    Currency debitPivot = ligne.LE_DEB_ORG;
    Currency creditPivot = ligne.LE_CRE_ORG;
    // The original amounts set above are the fallback for a line with no local row. When the row
    // is found, its pivot amounts replace both of them, and the web line and the web balance then
    // receive the same figures.
    if (PositionnerLigneLocale(ligne.LE_CODE)) {
      debitPivot = FTableLigneEcritureLocal->FieldByName("LE_DEB_PIV").AsCurrency();
      creditPivot = FTableLigneEcritureLocal->FieldByName("LE_CRE_PIV").AsCurrency();
    }
    AjouterLigneWeb(copie, debitPivot, creditPivot, true);
    if (balanceWeb)
      MAJBalanceMySQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), ligne.CPT_CODE,
                      DataModuleBDDCompta().TrouverCycle(ligne.CPT_CODE), TypeCompte(ligne.CPT_CODE), debitPivot,
                      creditPivot, DateLigne(ligne.LE_JOUR), FinExercice());
  }
  // Has to follow the loop: whether the entry was lettered is known only once all its lines have
  // been seen.
  TGenererEcriture::EnregistrerTacheSuppressionRefusee(FEcriture.ECR_CODE, lettree);
}

// ---- Side records -----------------------------------------------------------------------------------------------

void TGenererEcritureLocale::AjouterAnnexeEntete(const char* Colonne, const std::string& Valeur, int32_t Code,
                                                 bool SynchroIVolte) {
  // A missing local header is not an error: the local write is skipped, and the web statement
  // below is still queued if asked for.
  if (PositionnerEnteteLocale(Code)) {
    FTableEcritureLocal->Edit();
    FTableEcritureLocal->FieldByName(Colonne).SetAsString(Valeur);
    FTableEcritureLocal->Post();
  }
  // The statement is stored with its entry code and written with the marker of that code, because
  // the web code is not known at this point.
  if (SynchroIVolte)
    ListeEcritureIVolteASynchro.emplace_back(
        Code, TGenererEcriture::RequeteMiseAJour("ECRITURE", Colonne, "ECR_CODE_MDB", Valeur, MarqueurEcrCode(Code),
                                                 true));
}

void TGenererEcritureLocale::AjouterAnnexeLigne(const char* Colonne, const std::string& Valeur, int32_t Code,
                                                bool SynchroIVolte) {
  // The statement belongs to the entry of the line's local row (the held entry for a line without one).
  int32_t ecrCode = FEcriture.ECR_CODE;
  // The row also supplies the entry code, which may differ from that of the held entry, so a line
  // of another entry held in the table is queued under its right owner.
  if (PositionnerLigneLocale(Code)) {
    ecrCode = FTableLigneEcritureLocal->FieldByName("ECR_CODE").AsInteger();
    FTableLigneEcritureLocal->Edit();
    FTableLigneEcritureLocal->FieldByName(Colonne).SetAsString(Valeur);
    FTableLigneEcritureLocal->Post();
  }
  if (SynchroIVolte)
    ListeLigneEcritureIVolteASynchro.emplace_back(
        ecrCode, TGenererEcriture::RequeteMiseAJour("LIGNE_ECRITURE", Colonne, "LE_CODE_MDB", Valeur,
                                                    MarqueurLeCode(Code), true));
}

void TGenererEcritureLocale::AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  AjouterAnnexeEntete("ECR_URL", CodeURL, Code, SynchroIVolte);
}

void TGenererEcritureLocale::AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  AjouterAnnexeEntete("ECR_GED", CodeGED, Code, SynchroIVolte);
}

void TGenererEcritureLocale::AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  AjouterAnnexeLigne("LE_URL", CodeURL, Code, SynchroIVolte);
}

void TGenererEcritureLocale::AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  AjouterAnnexeLigne("LE_GED", CodeGED, Code, SynchroIVolte);
}

// Notes pass false: they are written to the local row and no web statement is queued for them. The
// same goes for the notes of a line.
void TGenererEcritureLocale::AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) {
  AjouterAnnexeEntete("ECR_NOTE", CodeNote, Code, false);
}

void TGenererEcritureLocale::AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) {
  AjouterAnnexeLigne("LE_NOTE", CodeNote, Code, false);
}

void TGenererEcritureLocale::AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa,
                                                  uint16_t JVa, uint16_t ASa, uint16_t MSa, uint16_t JSa,
                                                  uint16_t AnneeDuJour, uint16_t MoisDuJour, uint16_t JourDuJour,
                                                  const std::string& CollVal, const std::string& CollSai,
                                                  const std::string& CodeCollaborateurEnCours) {
  // Without a local header there is nowhere to write these marks, and the call ends quietly.
  if (!PositionnerEnteteLocale(CodeECR)) return;
  TGenererEcriture::TInfosEntete infos;
  infos.NFec = NFec;
  infos.AVa = AVa, infos.MVa = MVa, infos.JVa = JVa;
  infos.ASa = ASa, infos.MSa = MSa, infos.JSa = JSa;
  infos.AnneeDuJour = AnneeDuJour, infos.MoisDuJour = MoisDuJour, infos.JourDuJour = JourDuJour;
  infos.CollVal = CollVal;
  infos.CollSai = CollSai;
  infos.CodeCollaborateurEnCours = CodeCollaborateurEnCours;
  TMemTable& entete = *FTableEcritureLocal;
  entete.Edit();
  try {
    TGenererEcriture::EcrireInfosEnteteChamps(entete, "ECR_", infos);
  } catch (...) {
    // Cancelling takes the row out of edit mode and drops the fields already set, so a failure
    // halfway leaves the header as it was. The error still goes on to the caller.
    entete.Cancel();
    throw;
  }
  entete.Post();
}

// ---- Queries on the lines held ------------------------------------------------------------------------------------

int32_t TGenererEcritureLocale::NumLigneTVA() const { return NumLigneRacineCpt("445", 0); }

// These queries hand the held list to helpers of TGenererEcriture, so they answer from memory and
// not from the local tables.
Currency TGenererEcritureLocale::MontantLigne(int32_t NumLigne) const {
  return TGenererEcriture::MontantLigneListe(ListeLigneEcr, NumLigne);
}

int32_t TGenererEcritureLocale::NumLigneTiers() const { return TGenererEcriture::LigneTiersListe(ListeLigneEcr); }

int32_t TGenererEcritureLocale::NumLigneRacineCpt(const std::string& Racine, int32_t Position) const {
  return TGenererEcriture::LigneRacineCptListe(ListeLigneEcr, Racine, Position);
}

TLigneEcriture TGenererEcritureLocale::ControlerChaineEnregEcr(const TLigneEcriture& Ligne) {
  return TGenererEcriture::ControlerChaineEnregEcr(Ligne);
}

// Works on the row where the line table currently stands, so the caller must have positioned it
// first.
Currency TGenererEcritureLocale::ObtenirSoldePivot() {
  return TGenererEcriture::SoldePivotLigneCourante(*FTableLigneEcritureLocal);
}

// ---- VAT on receipts --------------------------------------------------------------------------------------------

bool TGenererEcritureLocale::TesterEncaissementBloquant(const std::string& CptCodeSrc, const std::string& CptCodeDest,
                                                        int32_t LeCode) {
  // Trimmed because both tests below look at the first character: a leading space would hide the C
  // or the F.
  const std::string source = Trim(CptCodeSrc);
  const std::string destination = Trim(CptCodeDest);
  const auto client = [](const std::string& Compte) {
    return (!Compte.empty() && Compte[0] == 'C') || EstCompteAcompteClient(Compte);
  };
  const auto fournisseur = [](const std::string& Compte) {
    return (!Compte.empty() && Compte[0] == 'F') || EstCompteAcompteFournisseur(Compte);
  };
  // Kept as a function so that the queue is searched only when the accounts call for it.
  const auto repartitionEnAttente = [&] { return ObtenirLigneListeRepartTVAASynchro(LeCode); };
  bool bloquant = false;
  // What matters is leaving the family. Moving from C0001 to C0002 stays among clients and is
  // free; moving from C0001 to F0001 is blocked if a VAT split is queued for the line. Suppliers
  // are treated in the same way.
  if (client(source) && !client(destination))
    bloquant = repartitionEnAttente();
  else if (fournisseur(source) && !fournisseur(destination))
    bloquant = repartitionEnAttente();
  // The user is warned here, so a caller receiving true has only to give up the change.
  if (bloquant)
    KelMessageDlg::Afficher("Impossible de modifier sans supprimer la TVA sur encaissement !", mtWarning, mbOKSeul);
  return bloquant;
}

// ---- Analytic marking of the accounts -------------------------------------------------------------------------------

void TGenererEcritureLocale::MAJParametrageAnalytique() {
  // Leaves before taking the lock when there is nothing to mark.
  if (ListeCompteLigneAna.empty()) return;
  TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE();
  KELBdd::BloquerTables({comptes});
  try {
    TGenererEcriture::MarquerComptesAnalytiques(ListeCompteLigneAna);
  } catch (...) {
    // The lock is released on both ways out; otherwise a failed marking would leave the accounts
    // table locked.
    KELBdd::DebloquerTables({comptes});
    throw;
  }
  KELBdd::DebloquerTables({comptes});
}

}  // namespace kel
