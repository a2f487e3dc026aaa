// The shared entry-line rules (see the header).
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/OffresORI.h"

#include <array>
#include <cmath>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/forms/AidesSaisieEcr.h"
#include "entries/forms/FenetresSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_ServicesGED.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

constexpr const char* BaseCompta = "DB_D_COMPTA";

// Marked noreturn so that Lettre can index the text straight after its empty test.
[[noreturn]] void ParametreNonRenseigne(const std::string& Colonne) {
  throw EGestion(Format("Le paramètre \"%s\" n'est pas renseigné !", Colonne));
}

// Settings are one-letter codes of which only the first character counts. An empty one raises
// EGestion naming the column, so it never passes for a "no".
char Lettre(const std::string& Valeur, const std::string& Colonne) {
  if (Valeur.empty()) ParametreNonRenseigne(Colonne);
  return Valeur[0];
}

char LettreJournal(const TMemTable& Journal, const std::string& Colonne) {
  return Lettre(Journal.FieldByName(Colonne).AsString(), Colonne);
}
char LettreDossier(const std::string& Colonne) { return Lettre(TexteParametreDossier(Colonne), Colonne); }
char LettreCabinet(const std::string& Colonne) {
  return Lettre(TableContexte(TablesDossier().CABINET_PARAMETRE).FieldByName(Colonne).AsString(), Colonne);
}

// The letter that decides: the journal's, its "D" the dossier's, whose "C" the firm's.
char LettreDecisive(const TMemTable& Journal, const std::string& Colonne) {
  // The three tables share the suffix: JNL_RAZ_LIB leads to PAR_RAZ_LIB, then CAB_RAZ_LIB. A new
  // setting read this way needs its column in all three under that naming. The lower levels are
  // read only when reached, so an empty firm setting raises nothing while the journal or the
  // dossier decides.
  const std::string suffixe = Colonne.substr(4);  // JNL_X -> X
  const char journal = LettreJournal(Journal, Colonne);
  if (journal != 'D') return journal;
  const char dossier = LettreDossier("PAR_" + suffixe);
  if (dossier != 'C') return dossier;
  return LettreCabinet("CAB_" + suffixe);
}

int32_t Nature(const TMemTable& Journal) { return Journal.FieldByName("JNL_NATURE").AsInteger(); }

// Year and month belong to the entry and only the day to the line, so a line's date can't be built
// without its entry.
TDateTime DateLigne(const TEcriture& Ecriture, const TLigneEcriture& Ligne) {
  return EncodeDate(Ecriture.ECR_ANNEE, Ecriture.ECR_MOIS, Ligne.LE_JOUR);
}

bool Oui(const std::string& Message, const void* FormAppel) {
  return KelMessageDlg::Afficher(Message, mtWarning, mbYesNo, 0, 0, FormAppel) == mrYes;
}

// The payment run a validated line belongs to, by its account's category.
std::string TexteReglement(const std::string& Compte) {
  // When the account is neither a supplier nor a customer, the text names both payment runs, as
  // the category doesn't tell which one holds the line.
  switch (CategorieCompte(Compte)) {
    case 'F': return "réglements fournisseurs. ";
    case 'C': return "prélèvements clients. ";
    default: return "réglements fournisseurs ou dans les prélèvements clients. ";
  }
}

// The four questions of a change or a deletion, in their order; false at the first answer that is not Yes.
struct TQuestionsLigne {
  const char* Rapprochee;
  const char* Lettree;  // may hold "%s" for "partiellement "
  const char* TVA;
  const char* Validee;  // after the payment run's text
};
// Each question is asked only if the line has that state, so a plain line passes without a window.
// A line both reconciled and lettered gets two questions, and refusing the first hides the second.
bool Confirmer(const TLigneEcriture& Ligne, const void* FormAppel, const TQuestionsLigne& Q) {
  if (Ligne.LE_RAPP != 0 && !Oui(Q.Rapprochee, FormAppel)) return false;
  if (!Ligne.LE_LET.empty()) {
    std::string question = Q.Lettree;
    // The deletion text has no "%s", so this replacement leaves it as it is; only the change text
    // tells partial lettering apart.
    RemplacerChaine(question, "%s", Ligne.LE_LET_PARTIEL ? "partiellement " : "", false);
    if (!Oui(question, FormAppel)) return false;
  }
  if (!Ligne.TVA_CODE.empty() && !Oui(Q.TVA, FormAppel)) return false;
  if (Ligne.LE_VAL_ECR != 0 &&
      !Oui("ATTENTION : Cette ligne a été validée dans les " + TexteReglement(Ligne.CPT_CODE) + Q.Validee, FormAppel))
    return false;
  return true;
}

}  // namespace

// ---- Settings ---------------------------------------------------------------------------------------------------

bool GestionTVAJournal(const TMemTable& Journal) {
  // Two levels only: "D" defers to the dossier's boolean, with no firm level. Letters other than
  // "D" and "O" mean no, and an empty setting raises EGestion.
  const char lettre = LettreJournal(Journal, "JNL_GESTION_TVA");
  if (lettre == 'D') return BooleenParametreDossier("PAR_GESTION_TVA");
  return lettre == 'O';
}

bool RazLibJournal(const TMemTable& Journal) { return LettreDecisive(Journal, "JNL_RAZ_LIB") == 'O'; }
bool RazNumCptJournal(const TMemTable& Journal) { return LettreDecisive(Journal, "JNL_RAZ_NUM_CPT") == 'O'; }
// This getter and the next return the deciding letter itself, so the caller has to interpret it,
// unlike the two yes/no getters above.
char DupIntJournal(const TMemTable& Journal) { return LettreDecisive(Journal, "JNL_DUP_INT"); }
char AutoDupLibJournal(const TMemTable& Journal) { return LettreDecisive(Journal, "JNL_AUTO_DUP_LIB"); }

bool RechercheCompteJournal(const TMemTable& Journal) {
  // An empty value means no search here, where the other journal settings raise an exception.
  // Going through Lettre instead would make journals with a blank JNL_RECH_CPT fail.
  const std::string valeur = Trim(Journal.FieldByName("JNL_RECH_CPT").AsString());
  if (valeur.empty()) return false;
  if (valeur[0] == 'D') return BooleenParametreDossier("PAR_RECH_CPT");
  return valeur[0] == 'O';
}

bool GestionQuantiteJournal(const TMemTable& Journal) {
  // "D" hands the choice to the dossier's quantity management as a whole, not to a PAR_ letter.
  const char lettre = LettreJournal(Journal, "JNL_QTE");
  if (lettre == 'D') return GestionQuantitesActive();
  return lettre == 'O';
}

bool SaisieLibelleKELFact() {
  // Same descent as LettreDecisive but starting at the dossier, since this setting has no journal
  // level.
  char lettre = LettreDossier("PAR_SAISIE_LIBELLE_KELFACT");
  if (lettre == 'C') lettre = LettreCabinet("CAB_SAISIE_LIBELLE_KELFACT");
  return lettre == 'O';
}

// ---- Other journal tests -----------------------------------------------------------------------------------------

bool ContrepartieTresorerieAuto(const TMemTable& Journal) {
  return Nature(Journal) == njTresorerie && Journal.FieldByName("JNL_CONTR_AUTO").AsString() == "G";
}

bool EcritureAEquilibrer(const IGenererEcriture& GenEcr, const TMemTable& Journal, Currency TotalDebit,
                         Currency TotalCredit) {
  // A treasury journal qualifies as soon as it has one line, even with equal totals; on other
  // natures the totals must differ. An entry without lines never qualifies.
  return GenEcr.GetNbLignes() > 0 && (TotalDebit != TotalCredit || Nature(Journal) == njTresorerie);
}

namespace {
bool JournalAvecTVAAuto(const TMemTable& Journal) {
  // Both parts are needed: an account without a rate above zero, or a rate without an account,
  // counts as not set up.
  return !Journal.FieldByName("JNL_CPT_TVA").AsString().empty() &&
         Currency::DepuisDouble(Journal.FieldByName("JNL_TVA").AsFloat()) > Currency();
}
}  // namespace

bool ControlerTVAJournal(TKELTable& Journal, const void* FormAppel) {
  if (JournalAvecTVAAuto(Journal)) return true;
  KelMessageDlg::Afficher("Vous devez renseigner le compte et le taux de TVA du journal pour utiliser la saisie "
                          "automatique !",
                          mtWarning, mbOKSeul, 0, 0, FormAppel);
  // Without a journal window there is no way to complete the settings, so the warning ends in a
  // refusal.
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsJournal)) return false;
  // The code is kept before the window opens, because the refresh that follows may lose the
  // current row; Locate then finds the journal again. If it was deleted or renamed meanwhile, the
  // answer is false.
  const std::string code = Journal.FieldByName("JNL_CODE").AsString();
  FenetresSaisie().AfficherJournal(code);
  KELBdd::RafraichirTables({&Journal});
  if (!Journal.Locate("JNL_CODE", {Variant(code)}, {})) return false;
  // Tested again on the refreshed row: closing the window without filling in both fields still
  // gives false.
  return JournalAvecTVAAuto(Journal);
}

void LibelleContrepartieJournal(const IGenererEcriture& GenEcr, const TMemTable& Journal, const std::string& Jour,
                                std::string& Libelle) {
  Libelle = Journal.FieldByName("JNL_LIB_CONTR").AsString();
  const TEcriture ecriture = GenEcr.GetEcriture();
  // Jour is converted only if the label uses it, so an empty day does no harm to a label without
  // [JOUR]. With day 5, month 3 and year 2024, "[JOUR]/[MOIS]/[ANNEE]" becomes "05/03/2024".
  if (Libelle.find("[JOUR]") != std::string::npos) RemplacerChaine(Libelle, "[JOUR]", Format("%.2d", StrToInt(Jour)), true);
  RemplacerChaine(Libelle, "[MOIS]", Format("%.2d", static_cast<int>(ecriture.ECR_MOIS)), true);
  RemplacerChaine(Libelle, "[ANNEE]", Format("%4d", static_cast<int>(ecriture.ECR_ANNEE)), true);
}

int32_t DernierJourSaisissable(const IGenererEcriture& GenEcr, int32_t Mois, int32_t Annee) {
  const int32_t longueur = KELDateHeure::NbJoursMois(Mois, Annee);
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  // The limit applies only in the month where the exercise ends, and only if it ends before the
  // month does. With an end on 15 June, June gives 15, while May gives 31.
  if (a != Annee || m != Mois || j >= longueur) return longueur;
  // If the entry's first line is already dated past the exercise's end, the whole month stays open
  // so that its other lines can take the same day.
  if (GenEcr.GetNbLignes() > 0 && GenEcr.LLignes(0).LE_JOUR > j) return longueur;
  return j;
}

char SensParDefautCompte(const std::string& Compte, int32_t NatureJournal) {
  struct TEnregSens {
    const char* Racine;
    char JnlVe, JnlAc, JnlTre;
  };
  // The first matching root wins, so longer roots must precede the shorter ones they begin with:
  // "108" before "10", "665" before "6", "708" and "765" before "7". A 0 means no default side,
  // and it also ends the search: "665" on a purchase journal gives none, although "6" would give
  // 'D'.
  static constexpr std::array<TEnregSens, 16> Sens{{{"108", 0, 0, 'D'},
                                                    {"40", 0, 0, 'D'},
                                                    {"41", 0, 0, 'C'},
                                                    {"42", 0, 0, 'D'},
                                                    {"43", 0, 0, 'D'},
                                                    {"44", 0, 0, 'D'},
                                                    {"46", 'D', 'D', 0},
                                                    {"665", 'D', 0, 0},
                                                    {"708", 0, 'D', 0},
                                                    {"765", 0, 'C', 0},
                                                    {"C", 'D', 0, 'C'},
                                                    {"F", 0, 'C', 'D'},
                                                    {"10", 0, 0, 'C'},
                                                    {"2", 0, 'D', 'D'},
                                                    {"6", 0, 'D', 'D'},
                                                    {"7", 'C', 0, 'C'}}};
  // Only purchase, sales and treasury journals have a column in the table; other natures have no
  // default side.
  if (Compte.empty() || NatureJournal < njAchat || NatureJournal > njTresorerie) return '\0';
  for (const TEnregSens& s : Sens) {
    // An account shorter than the root doesn't match: "4" is not taken for "40".
    if (Compte.compare(0, std::char_traits<char>::length(s.Racine), s.Racine) != 0) continue;
    return NatureJournal == njAchat ? s.JnlAc : NatureJournal == njVente ? s.JnlVe : s.JnlTre;
  }
  return '\0';
}

void MontantEquilibrage(const IGenererEcriture& GenEcr, Currency& Debit, Currency& Credit) {
  Currency net;
  for (int32_t i = 0; i < GenEcr.GetNbLignes(); ++i) {
    const TLigneEcriture l = GenEcr.LLignes(i);
    net += l.LE_DEB_ORG - l.LE_CRE_ORG;
  }
  // The balancing amount goes on the side that is short. Debits of 100 against credits of 120 give
  // a net of -20, hence Debit 20 and Credit 0. A balanced entry gives zero on both sides.
  if (net < Currency()) {
    Debit = -net;
    Credit = Currency();
  } else {
    Debit = Currency();
    Credit = net;
  }
}

Currency ConvertirMontantDevise(char Monnaie, Currency Montant, TDateTime DateTaux) {
  if (Monnaie == MonnaieDossier()) return Montant;
  // The rate is passed as 0 and the date is given; ProposerSaisieImmobilisation does the reverse,
  // with the line's own rate and a date of 0.
  return ConvertirDevise(MonnaieDossier(), Monnaie, 0, Montant, DateTaux);
}

// ---- Side windows -----------------------------------------------------------------------------------------------

bool SaisirEcheances(int32_t NumLgn, IGenererEcriture& GenEcr, bool AfficherReglement, TDateTime DateEcheance) {
  return FenetresSaisie().SaisirEcheances(GenEcr, NumLgn, AfficherReglement, DateEcheance);
}

bool SaisirQuantites(int32_t NumLgn, IGenererEcriture& GenEcr) { return FenetresSaisie().SaisirQuantites(GenEcr, NumLgn); }

bool SaisirAnalytique(IGenererEcriture& GenEcr, int32_t IndexLgn, bool SynchronisationAFaire) {
  return FenetresSaisie().SaisirAnalytique(GenEcr, IndexLgn, SynchronisationAFaire);
}

// ---- VAT on receipts and payments ---------------------------------------------------------------------------------

namespace {

TTypeTVAEncaissDecaiss TypeReglement(const std::string& Compte) {
  // Customer accounts and customer advance accounts are receipts; every other account is treated
  // as a payment.
  return CategorieCompte(Compte) == 'C' || EstCompteAcompteClient(Compte) ? TTypeTVAEncaissDecaiss::tedEncaissement
                                                                          : TTypeTVAEncaissDecaiss::tedDecaissement;
}

void RendreReglement(const TReglementTVAEncais& R, Currency& Solde, bool& FaireLettrage, std::string& NumPiece,
                     std::string& Libelle, std::string& LetPartielCode) {
  // When a partial lettering was carried out, the caller's balance is left alone; otherwise it
  // takes the balance of the selected line. The other outputs are always overwritten.
  if (!R.LetPartielEffectue) Solde = R.SoldeLigneSel;
  FaireLettrage = R.FaireLettrage;
  NumPiece = R.NumPieceLigne;
  Libelle = R.LibelleLigne;
  LetPartielCode = R.LetPartielCode;
}

bool DateIncorrecte(int32_t Annee, int32_t Mois, int32_t Jour, const void* FormAppel) {
  // The sign and year tests come before the casts, which would wrap: a year of 67560 would turn
  // into 2024 in 16 bits and pass the check.
  if (Annee > 0 && Mois > 0 && Jour > 0 && Annee < 65536 &&
      KELDateHeure::VerifDate(static_cast<uint16_t>(Annee), static_cast<uint16_t>(Mois), static_cast<uint16_t>(Jour)))
    return false;
  KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul, 0, 0, FormAppel);
  return true;
}

}  // namespace

bool SaisirTVAEncaissLigne(const TMemTable& Journal, int32_t NumLgn, IGenererEcriture& GenEcr, Currency& Solde,
                           bool& FaireLettrage, std::string& NumPiece, std::string& Libelle, const void* FormAppel,
                           std::string& LetPartielCode) {
  // Returns false without a message on a journal that isn't treasury or when the window is not
  // there. The output arguments change only when the function returns true.
  if (Nature(Journal) != njTresorerie || !FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement)) return false;
  // The index is checked before LLignes reads it, because the user can ask for this window while
  // the line is still being keyed.
  if (GenEcr.GetNbLignes() == 0 || !GenEcr.IndiceLigneExiste(NumLgn)) {
    KelMessageDlg::Afficher("Il est essentiel que la saisie de la ligne soit complète !", mtWarning, mbOKSeul, 0, 0,
                            FormAppel);
    return false;
  }
  const TEcriture ecriture = GenEcr.GetEcriture();
  const TLigneEcriture ligne = GenEcr.LLignes(NumLgn);
  if (DateIncorrecte(ecriture.ECR_ANNEE, ecriture.ECR_MOIS, ligne.LE_JOUR, FormAppel)) return false;
  TReglementTVAEncais r;
  TLigneReglementTVAEncais l;
  // The line is already in the entry, so its LE_CODE and the engine are enough to identify it; the
  // variant by date has to describe the payment instead.
  l.LeCode = ligne.LE_CODE;
  if (!FenetresSaisie().SelectionnerFacturesReglement(&GenEcr, NumLgn, l, TypeReglement(ligne.CPT_CODE), r)) return false;
  RendreReglement(r, Solde, FaireLettrage, NumPiece, Libelle, LetPartielCode);
  return true;
}

bool SaisirTVAEncaissDate(const TMemTable& Journal, int32_t Annee, int32_t Mois, int32_t Jour, char Monnaie,
                          const std::string& CptCode, Currency& Solde, bool& FaireLettrage, std::string& NumPiece,
                          std::string& Libelle, const void* FormAppel, std::string& LetPartielCode) {
  if (Nature(Journal) != njTresorerie || !FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement)) return false;
  if (DateIncorrecte(Annee, Mois, Jour, FormAppel)) return false;
  TLigneReglementTVAEncais l;
  l.Monnaie = Monnaie;
  l.CptCode = CptCode;
  // Solde works both ways: it gives the window the amount to settle, and may come back changed
  // through RendreReglement.
  l.Solde = Solde;
  l.DateEcr = EncodeDate(Annee, Mois, Jour);
  TReglementTVAEncais r;
  // No engine and index -1 tell the window that the payment has no entry line yet.
  if (!FenetresSaisie().SelectionnerFacturesReglement(nullptr, -1, l, TypeReglement(CptCode), r)) return false;
  RendreReglement(r, Solde, FaireLettrage, NumPiece, Libelle, LetPartielCode);
  return true;
}

void LettrerLigneTVAEncais(int32_t NumLgn, IGenererEcriture& GenEcr, const std::string& LettrePartiel) {
  // Lettering works on the stored line, found by its LE_CODE, not on the engine's copy. The
  // reading that follows must come after it, or the engine would keep the old lettering.
  FenetresSaisie().LettrerReglement(GenEcr.LLignes(NumLgn).LE_CODE, LettrePartiel);
  RelireLettrageLigne(NumLgn, GenEcr);
}

void RelireLettrageLigne(int32_t NumLgn, IGenererEcriture& GenEcr) {
  TLigneEcriture ligne = GenEcr.LLignes(NumLgn);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseCompta, Format("SELECT LE_LET, LE_LETP1, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE LE_CODE = %d", ligne.LE_CODE));
  // A line that isn't found in the table keeps the lettering the engine holds.
  if (q->RecordCount() != 1) return;
  ligne.LE_LET = q->FieldByName("LE_LET").AsString();
  ligne.LE_LETP1 = q->FieldByName("LE_LETP1").AsBoolean();
  ligne.LE_LET_PARTIEL = q->FieldByName("LE_LET_PARTIEL").AsBoolean();
  // The line was copied from the engine, so the three fields read reach the entry only through
  // this call, and the line's other fields go back unchanged.
  GenEcr.ModifierEnregLigne(NumLgn, ligne);
}

// ---- Proposals after a line ----------------------------------------------------------------------------------------

void CalculerLigneTVA(const IGenererEcriture& GenEcr, const TMemTable& Journal, TMemTable& TableCompte,
                      std::string& Compte, Currency& Debit, Currency& Credit, int32_t NumLgn, bool AjusterSolde) {
  // The outputs are cleared first, so each early return below means "no proposal" and never leaves
  // values from an earlier call.
  Compte.clear();
  Debit = Currency();
  Credit = Currency();
  if (GenEcr.GetNbLignes() == 0) return;
  const Currency solde = GenEcr.GetSolde();
  bool soldeRequis = true;
  int32_t index = NumLgn;
  // With -1 the last line is used, and only while the entry is unbalanced. An explicit index gets
  // a proposal whatever the balance.
  if (NumLgn == -1) {
    index = GenEcr.GetNbLignes() - 1;
    soldeRequis = solde != Currency();
  }
  if (!GenEcr.IndiceLigneExiste(index)) return;
  const TEcriture ecriture = GenEcr.GetEcriture();
  const TLigneEcriture ligne = GenEcr.LLignes(index);
  const std::string compteLigne = ligne.CPT_CODE;
  const Currency m = ligne.LE_DEB_ORG - ligne.LE_CRE_ORG;
  if (ligne.TVA_CODE == "NON_AFFECTE" || !soldeRequis) return;

  if (EstCompteImmoChargeProduit(compteLigne)) {
    // The line's own VAT date takes precedence over its entry date, since the rate depends on the
    // date.
    const TDateTime date = ligne.LE_DATE_TVA != 0 ? ligne.LE_DATE_TVA : DateLigne(ecriture, ligne);
    std::string deductible, collecte;
    Currency taux;
    LireComptesTVA(ligne.TVA_CODE, deductible, collecte, date, taux);
    Compte = CompteTVASelonCompteHT(compteLigne, deductible, collecte);
    const double t = taux.EnDouble();
    // Rebuilds the base from the rest of the entry. With a 120 credit for the supplier, a 100
    // debit for the charge and a rate of 20, the balance is -20 and m is 100; without this line
    // the balance is -120, and 120 / 1.2 gives back 100.
    const Currency h = KELFormater::ArrondiMonnetaire(-(solde - m).EnDouble() / (1 + t / 100));
    // A base that matches means VAT closes the entry. With AjusterSolde it is also taken to close
    // it when the line before is another base line and the entry starts with a third party, as on
    // an invoice with several bases.
    const bool equilibre =
        h == m || (AjusterSolde && index >= 1 && EstCompteImmoChargeProduit(GenEcr.LLignes(index - 1).CPT_CODE) &&
                   EstCompteTiers(GenEcr.LLignes(0).CPT_CODE));
    // Taking the balance itself avoids a leftover cent from rounding: -(-20) gives a 20 debit.
    // Otherwise the rate is applied to the line: a base of 100 keyed first, at 20, gives 20 too,
    // whatever the balance.
    const Currency v = equilibre ? -solde : KELFormater::ArrondiMonnetaire(t / 100 * m.EnDouble());
    if (v > Currency()) Debit = v;
    else Credit = -v;
    return;
  }
  if (EstCompteTiers(compteLigne)) {
    // On a treasury journal a third party line is a payment, so no base account follows it.
    if (Nature(Journal) == njTresorerie) return;
    if (!TableCompte.Locate("CPT_CODE", {Variant(compteLigne)}, {}))
      throw EGestion(Format("Saisie TVA : compte \"%s\" non trouvé !", compteLigne));
    // After a third party line only the reference account is proposed; both amounts stay at zero.
    // It may be empty if the account has none.
    Compte = TableCompte.FieldByName("CPT_COMPTE_REF").AsString();
  }
}

void ProposerSaisieImmobilisation(int32_t NumLgn, const IGenererEcriture& GenEcr, const void* FormAppel) {
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsImmobilisation) || !GenEcr.IndiceLigneExiste(NumLgn)) return;
  const TLigneEcriture ligne = GenEcr.LLignes(NumLgn);
  if (!EstCompteImmobilisation(ligne.CPT_CODE)) return;
  const TEcriture ecriture = GenEcr.GetEcriture();
  const TDateTime date = DateLigne(ecriture, ligne);
  Currency base = KELFormater::ArrondiMonnetaire(ligne.LE_DEB_ORG - ligne.LE_CRE_ORG);
  // The asset's base is given without sign, so a line on the credit side yields a positive amount
  // as well.
  if (base < Currency()) base = -base;
  if (ecriture.ECR_MON != MonnaieDossier()) {
    // The base must be in the dossier's currency, so an entry in another one is converted at the
    // rate stored on its line.
    base = ConvertirDevise(MonnaieDossier(), ecriture.ECR_MON, ligne.LE_TAUX, base, 0);
    if (base < Currency()) base = -base;
  }
  if (KelMessageDlg::Afficher("Vous venez d'imputer un compte de classe 2, voulez-vous saisir l'immobilisation ?",
                              mtInformation, mbYesNo, 0, 0, FormAppel) != mrYes)
    return;
  // The supplier's name is left empty and the VAT amount at zero, as neither can be read from this
  // single line.
  SaisirImmobilisation(ligne.CPT_CODE, ligne.LE_LIB, "", IdDocumentLienGED(ligne.LE_GED), Currency(), base, date);
}

void ProposerRepartition488(const IGenererEcriture& GenEcr, const TMemTable& Journal, const void* FormAppel) {
  if (!FenetresSaisie().Disponible(IFenetresSaisie::fsRepartition)) return;
  const int32_t nature = Nature(Journal);
  if (nature == njANouveau || nature == njODSituation) return;
  const TEcriture ecriture = GenEcr.GetEcriture();
  TRepartitionProposee r;
  bool trouvee = false;
  for (int32_t i = 0; i < GenEcr.GetNbLignes(); ++i) {
    const TLigneEcriture l = GenEcr.LLignes(i);
    // Only a 4886 account on the debit or a 4887 on the credit starts a proposal; the opposite
    // side is ignored. If several lines qualify, the last one overwrites the earlier ones.
    if ((l.CPT_CODE.starts_with("4886") && l.LE_DEB_ORG != Currency()) ||
        (l.CPT_CODE.starts_with("4887") && l.LE_CRE_ORG != Currency())) {
      trouvee = true;
      r.Cpt488X = l.CPT_CODE;
      r.DateAboRepart = DateLigne(ecriture, l);
      r.MtAboRepart = KELFormater::ArrondiMonnetaire(l.LE_DEB_ORG - l.LE_CRE_ORG);
      // A 4887 line credited with 300 gives -300, handed over as 300.
      if (r.MtAboRepart < Currency()) r.MtAboRepart = -r.MtAboRepart;
      r.LibEcr = l.LE_LIB;
      r.Journal = Journal.FieldByName("JNL_CODE").AsString();
    } else if (!l.CPT_CODE.empty() && (l.CPT_CODE[0] == 'C' || l.CPT_CODE[0] == 'F')) {
      // The third party can stand before or after the 488 line, so the loop runs to the end; the
      // last customer or supplier met is kept.
      r.Tiers = l.CPT_CODE;
    }
  }
  if (!trouvee) return;
  if (KelMessageDlg::Afficher("Vous venez d'imputer un compte \"4886*/4887*\", voulez-vous saisir la répartition ?",
                              mtInformation, mbYesNo, 0, 0, FormAppel) != mrYes)
    return;
  // The revision settings are checked only once the user has accepted, so declining the question
  // never brings up this check.
  if (!VerifierParametresRevision()) return;
  r.DaaIdSaisie = IdDocumentLienGED(ecriture.ECR_GED);
  FenetresSaisie().SaisirRepartition(r);
}

void SaisirImmobilisation(const std::string& Compte, const std::string& Libelle, const std::string& LibelleFournisseur,
                          int32_t DaaId, Currency MontantTVA, Currency MontantHT, TDateTime DateImmo) {
  TImmobilisationProposee i;
  i.Compte = Compte;
  i.Libelle = Libelle;
  i.LibelleFournisseur = LibelleFournisseur;
  i.DaaId = DaaId;
  i.MontantTVA = MontantTVA;
  i.Base = MontantHT;
  i.Date = DateImmo;
  FenetresSaisie().SaisirImmobilisation(i);
}

// ---- Assistant hints ----------------------------------------------------------------------------------------------

namespace {
bool EligibleNature(int32_t NatureJnl, const std::string& Fonction, const std::string& Classe, const std::string& Compte) {
  // The account's first character must be that of the class, which leaves out third party accounts
  // such as those beginning with "C" or "F".
  if (Compte.empty() || Classe.empty() || Compte[0] != Classe[0]) return false;
  if (!AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours())) return false;
  // Class 6 goes with purchase journals and any other class with sales ones; treasury and
  // miscellaneous journals suit both.
  return NatureJnl == (Classe == "6" ? njAchat : njVente) || NatureJnl == njTresorerie || NatureJnl == njOD;
}
bool EligibleChargeListeNature(int32_t NatureJnl, const std::string& Compte) {
  // Each class has its own right: a collaborator holding only "RCHP" gets class 6 accounts but no
  // class 7 ones.
  return EligibleNature(NatureJnl, "RCHP", "6", Compte) || EligibleNature(NatureJnl, "RPRP", "7", Compte);
}
bool EligibleChargeListe(const TMemTable& Journal, const std::string& Compte) {
  return EligibleChargeListeNature(Nature(Journal), Compte);
}
}  // namespace

bool CompteEligibleAssistant(const TMemTable& Journal, const std::string& Fonction, const std::string& Classe,
                             const std::string& Compte) {
  return EligibleNature(Nature(Journal), Fonction, Classe, Compte);
}

bool CompteSuiviChargesPeriodiques(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT COUNT(CPT_CODE) AS NB FROM CHARGE_LISTE WHERE CPT_CODE = :Cpt", false);
  // The query is created unopened so that the account can be bound before it runs.
  q->ParamByName("Cpt").SetAsString(Compte);
  q->Open();
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

bool CompteChargeListe(const TMemTable& Journal, const std::string& Compte) {
  // The eligibility tests come first and spare the database query for accounts that can't qualify.
  return EligibleChargeListe(Journal, Compte) && CompteSuiviChargesPeriodiques(Compte);
}

bool CompteChargeListeJournal(const std::string& Journal, const std::string& Compte) {
  // The connection is tested before anything else because the last condition queries the revision
  // database.
  return DataModuleBDDGuideRev().DatabaseD_REVISION().Connected() && EligibleChargeListeNature(NatureJournal(Journal), Compte) &&
         CompteSuiviChargesPeriodiques(Compte);
}

bool ProposerPeriodiqueLigne(IGenererEcriture& G, int32_t Ligne, const TMemTable& Journal, bool MontantNonModifiable) {
  if (Ligne < 0 || Ligne >= G.GetNbLignes()) return false;
  const std::string compte = Trim(G.LLignes(Ligne).CPT_CODE);
  // The connection must be tested before CompteChargeListe, which queries that database. With
  // PAR_LIAISON_ORI set, nothing is launched from here.
  if (!DataModuleBDDGuideRev().DatabaseD_REVISION().Connected() || BooleenParametreDossier("PAR_LIAISON_ORI") ||
      !CompteChargeListe(Journal, compte))
    return false;
  AppelORI().Periodique(G, Ligne, MontantNonModifiable);
  // True means that the assistant was called, not that the user completed anything in it.
  return true;
}

bool CompteDansChargeListe(const TMemTable& Journal, TMemTable& TableChargeListe, const std::string& Compte) {
  // Searches the table the caller passes instead of running a query, unlike CompteChargeListe, so
  // the answer depends on what that table currently holds.
  return EligibleChargeListe(Journal, Compte) && TableChargeListe.FindKey({Variant(Compte)});
}

bool CompteHorsTableAssistant(const TMemTable& Journal, TMemTable& TableRef, const std::string& Classe,
                              const std::string& Fonction, const std::string& Compte) {
  // True for an eligible account that is absent from the reference table, the opposite of
  // CompteDansChargeListe; an ineligible account gives false, not "absent".
  return CompteEligibleAssistant(Journal, Fonction, Classe, Compte) && !TableRef.FindKey({Variant(Compte)});
}

bool ProposerVMP(const TMemTable& Journal, const std::string& Compte, char Mode) {
  if (Mode != 'E' || Nature(Journal) != njTresorerie) return false;
  // Text comparison on prefixes keeps the accounts beginning with "50": "503000" passes both
  // tests, "512" is above "509", and an empty or one-digit "5" falls below "50".
  if (Compte.substr(0, 2) < "50" || Compte.substr(0, 3) > "509") return false;
  if (!AutoriserFonctionDossier(CodeCollaborateur(), "RVMP", CodeDossierEnCours())) return false;
  // The account may be the text just typed in a cell: bound, not spliced into the statement.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(VMP_CPT) AS NB FROM VMP WHERE VMP_CPT = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(Compte);
  q->Open();
  // The proposal is made only for an account not yet recorded in VMP; one existing row is enough
  // to stop it.
  return q->Eof() || q->FieldByName("NB").AsInteger() == 0;
}

// ---- Questions before a change or a deletion --------------------------------------------------------------------------

bool ConfirmerModifLigne(const TLigneEcriture& Ligne, const void* FormAppel) {
  // The order of these texts must follow the fields of TQuestionsLigne. "%s" has no space before
  // the "!" because its replacement brings its own: "lettrée partiellement !" or "lettrée !".
  return Confirmer(Ligne, FormAppel,
                   {"ATTENTION : Cette ligne est rapprochée ! La modification des montants va supprimer le "
                    "rapprochement ! Etes-vous sûr ?",
                    "ATTENTION : Cette ligne est lettrée %s! La modification du numéro de compte et/ou des montants va "
                    "supprimer le lettrage ! Etes-vous sûr ?",
                    "ATTENTION : Cette ligne a été générée avec un code de TVA ! Toute modification des montants peut "
                    "fausser le contrôle de TVA ! Etes-vous sûr ?",
                    "Toute modification des montants peut en fausser le suivi ! Etes-vous sûr ?"});
}

bool ConfirmerSuppressionLigne(const TLigneEcriture& Ligne, const void* FormAppel) {
  // The last text is only the end of a sentence: Confirmer puts the warning about the payment run
  // in front of it, so it must still read well after that.
  return Confirmer(Ligne, FormAppel,
                   {"ATTENTION : Cette ligne est rapprochée ! La suppression peut fausser le rapprochement ! Etes-vous "
                    "sûr ?",
                    "ATTENTION : Cette ligne est lettrée ! La suppression va supprimer le lettrage ! Etes-vous sûr ?",
                    "ATTENTION : Cette ligne a été générée avec un code de TVA ! La suppression peut fausser le contrôle "
                    "de TVA ! Etes-vous sûr ?",
                    "La suppression peut en fausser le suivi ! Etes-vous sûr ?"});
}

}  // namespace kel
