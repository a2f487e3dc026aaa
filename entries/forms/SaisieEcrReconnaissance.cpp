// The standard panel keyed from a recognised basket document: the journal and date chosen, the third party found,
// its line, then a base line and a VAT line per rate of the invoice, the accounts from the third party's habits.
#include <cstdlib>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_FactPaniere.h"
#include "platformlink/U_KelFact.h"
#include "platformlink/U_Roxa.h"

namespace kel {

namespace {

Currency Absolu(Currency c) { return c < Currency() ? Currency() - c : c; }

std::string DeuxChiffresJour(int32_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

// Clears the retained date, account, number and amounts so that the next PreRemplirDepuisDocument
// fills them again, since it takes a value from the document only while the retained one is empty
// or zero. With a null Document just the form's own copy is reset.
void TSaisieEcrStandard::ReinitialiserReconnaissance(TElementFacture* Document) {
  const TInfosDocumentRoxa infos = FReconnaissance.Infos;
  FReconnaissance = TReconnaissanceEcr{};
  // The module's description belongs to the document shown, not to what was retained of it.
  FReconnaissance.Infos = infos;
  FVue.AfficherReconnaissance(false, "");
  if (Document) Document->Initialisation();
}

// Genre selects the line: 0 the third party's total, 1 a base, 2 its VAT. Index counts the rates
// from 0; rate 0 takes the retained HT and TVA, later rates are read from the document. The third
// party's line does not use Index, hence the -1 given by SaisirLigneTiers.
void TSaisieEcrStandard::AffecterMontantReconnu(TElementFacture& Document, int32_t Genre, int32_t Index) {
  if (Genre == 0 && !Trim(Document.NomCompte().Text).empty() && Trim(FVue.Texte(zseCompte)).empty())
    FVue.DefinirTexte(zseCompte, Trim(Document.NomCompte().Text));
  Currency montant;
  if (Genre == 0) montant = FReconnaissance.TTC;
  else if (Index == 0) montant = Genre == 1 ? FReconnaissance.HT : FReconnaissance.TVA;
  else montant = Absolu(Genre == 1 ? Document.LMontantHT(Index).Montant : Document.LMontantTVA(Index).Montant);
  // A zero amount leaves both amount fields as they are. Otherwise both are written, one of them
  // with zero, so a debit left from before cannot stay beside the new credit.
  if (montant == Currency()) return;
  const bool debit = MontantReconnuAuDebit(Genre, NatureJournal(), FReconnaissance.Avoir);
  FVue.DefinirMontant(zseDebit, debit ? montant : Currency());
  FVue.DefinirMontant(zseCredit, debit ? Currency() : montant);
}

// Finds the account of a base or VAT line before SaisirLigneReconnue keys it. False means no
// account was found and the field waits for the collaborator. With two rates or more it returns
// true without looking at the account, and SaisirLigneReconnue stops on a base left empty.
bool TSaisieEcrStandard::PreparerLigneHT(TElementFacture& Document, int32_t Genre, int32_t Index) {
  const std::string& tiers = FReconnaissance.Compte;
  const bool achat = NatureJournal() == 1;
  // A journal that keeps the account after a line leaves the previous line's in the field: each recognised line
  // takes its own.
  const TGenererEcriture& g = *FGenererEcriture;
  if (g.GetNbLignes() > 0 && Trim(FVue.Texte(zseCompte)) == Trim(g.LLignes(g.GetNbLignes() - 1).CPT_CODE))
    FVue.DefinirTexte(zseCompte, "");
  const auto proposer = [&] {
    FVue.DefinirTexte(zseCompte, ProposerCompteHT(Document.Date().Text, Document.LMontantHT(Index).Taux, achat, tiers,
                                                  FCompteurHT.get()));
  };
  if (Document.NbHorsTaxe() >= 2) {
    if (Genre == 2) ProposerLigneTVA();
    else proposer();
    return true;
  }
  // ProposerLigneTVA also runs for a single base: the account it leaves in the field is kept
  // unless that account is closed to entry.
  ProposerLigneTVA();
  if (Genre == 1) {
    TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
    const std::string tape = Trim(FVue.Texte(zseCompte));
    // FindKey comes before the field is read because it places the table on the account. An
    // account closed to entry is wiped, which sends the next test to the proposal by rate.
    if (!tape.empty() && comptes.FindKey({Variant(tape)}) && comptes.FieldByName("CPT_INTERDIT_SAISIE").AsBoolean())
      FVue.DefinirTexte(zseCompte, "");
    if (Trim(FVue.Texte(zseCompte)).empty()) proposer();
  }
  if (!Trim(FVue.Texte(zseCompte)).empty()) return true;
  const std::string habituel = CompteContrepartieHabituel(AvantDerniereEcritureTiers(FJournal, tiers), Genre, tiers);
  if (!habituel.empty()) {
    FVue.DefinirTexte(zseCompte, habituel);
    return true;
  }
  FVue.Focaliser(zseCompte);
  return false;
}

void TSaisieEcrStandard::SaisirLigneTiers(TElementFacture& Document, bool Valider, bool LibelleCommentaire) {
  FVue.DefinirTexte(zseCompte, FReconnaissance.Compte);
  AffecterMontantReconnu(Document, 0, -1);
  if (!CompteQuitte()) return;
  // Set after CompteQuitte, which may put the account's name in the label and would overwrite the
  // document's comment.
  if (!FReconnaissance.Infos.Commentaire.empty() && LibelleCommentaire)
    FVue.DefinirTexte(zseLibelle, FReconnaissance.Infos.Commentaire);
  if (Valider && (FVue.Montant(zseDebit) != Currency() || FVue.Montant(zseCredit) != Currency())) ValiderLigneSaisie();
}

// False on a base ends the loop over the rates; the result for a VAT line is not looked at there.
// A line with two zero amounts is not stored yet returns true, so the next one is still tried.
bool TSaisieEcrStandard::SaisirLigneReconnue(TElementFacture& Document, int32_t Genre, int32_t Index, bool Valider) {
  AffecterMontantReconnu(Document, Genre, Index);
  // A base without account stops the prefill without a word: what is validated stays.
  if (Genre == 1 && Trim(FVue.Texte(zseCompte)).empty()) return false;
  if (!CompteQuitte()) return false;
  if (Valider && (FVue.Montant(zseDebit) != Currency() || FVue.Montant(zseCredit) != Currency()))
    return ValiderLigneSaisie() == eeOk;
  return true;
}

void TSaisieEcrStandard::SaisirContrepartieSansTVA() {
  TGenererEcriture& g = *FGenererEcriture;
  if (g.GetNbLignes() == 0) return;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!comptes.FindKey({Variant(Trim(g.LLignes(0).CPT_CODE))}) || comptes.FieldByName("CPT_INTERDIT_SAISIE").AsBoolean())
    return;
  FVue.DefinirTexte(zseCompte, Trim(comptes.FieldByName("CPT_COMPTE_REF").AsString()));
  // The amounts that balance the entry.
  const Currency solde = SoldeSaisi();
  // The balance is negative when credits exceed debits: a third party credited with 120.00 gives
  // -120.00, so the counterpart takes 120.00 at debit.
  FVue.DefinirMontant(zseDebit, solde < Currency() ? Absolu(solde) : Currency());
  FVue.DefinirMontant(zseCredit, solde > Currency() ? solde : Currency());
  if (Trim(FVue.Texte(zseCompte)).empty() || solde == Currency()) return;
  if (!CompteQuitte()) return;
  // CompteQuitte may have filled the VAT code from the account, so it is emptied after that call
  // and before the line is stored.
  if (Trim(DataModuleBDDCommun().EnregDossier().DOS_REG) == "NI") FVue.DefinirTexte(zseCodeTVA, "");
  ValiderLigneSaisie();
}

// True means the document was accepted, even if the keying then stops on a refused period, an
// unknown third party or a zero total. False covers, among others, a null document, a nested call,
// no journal, a refused nature and a failed analysis.
bool TSaisieEcrStandard::PreRemplirDepuisDocument(TElementFacture* Document, bool Forcer, bool VisuOuvert) {
  if (!Document || !Document->ModeKELFact() || FSaisieReconnaissance) return false;
  TElementFacture& d = *Document;
  // Blocks a nested call and tells ChargerJournal not to fill in the journal's last period. The
  // destructor of TFin clears it on each way out, an exception included.
  FSaisieReconnaissance = true;
  struct TFin {
    bool& EnCours;
    ~TFin() { EnCours = false; }
  } fin{FSaisieReconnaissance};
  FVue.AfficherReconnaissance(false, "");
  const bool web = DataModuleBDDCommun().ModeAccesClient();
  auto* local = dynamic_cast<TFactPaniere*>(Document);
  TInfosDocumentRoxa& infos = FReconnaissance.Infos;

  // The journal of the document's type, when none is chosen.
  if (d.LADDocument() && Trim(FVue.Texte(zseJournal)).empty()) {
    if (!web) LireInfosDocumentRoxa(infos);
    FVue.DefinirTexte(zseJournal, JournalPourTypeDocument(infos.TypeDoc));
    if (VisuOuvert) ChargerJournal();
  }
  const std::string journal = Trim(FVue.Texte(zseJournal));
  if (journal.empty() || !d.LADDocument()) return false;
  FReconnaissance.Actif = true;
  if (!web) LireInfosDocumentRoxa(infos);
  // The option unset in the dossier and the firm: the document's comment is not taken as label.
  bool libelleCommentaire = false;
  try {
    libelleCommentaire = SaisieLibelleKELFact();
  } catch (const EGestion&) {
  }
  if (FJournal != journal) ChargerJournal();

  // A document of another nature than the journal's: keyed only when the collaborator confirms.
  const int32_t nature = NatureJournal();
  // The question needs both natures: a TypeDoc above 0 and a journal found, as NatureJournal gives
  // -1 otherwise. A refusal gives up the open entry, returns to state -2 and proposes the journal
  // that fits the document's type.
  if (infos.TypeDoc > 0 && nature >= 0 && nature != infos.TypeDoc &&
      KelMessageDlg::Afficher(QuestionNatureDocument(infos.LibTypeDoc, nature), mtInformation, mbYesNo) != mrYes) {
    FVue.ViderLignes();
    if (FEcritureOuverte) FGenererEcriture->Annuler();
    FEcritureOuverte = false;
    CalculerTotauxEcriture();
    SetNumEcr(-2);
    FVue.AfficherPanneauChoix(true);
    const std::string propose = JournalPourTypeDocument(infos.TypeDoc);
    FVue.DefinirTexte(zseJournal, propose);
    if (!propose.empty()) FVue.Focaliser(zseJournal);
    ReinitialiserReconnaissance(Document);
    RafraichirORI();
    return false;
  }

  if (Forcer) {
    if (auto* json = dynamic_cast<TFactureJSon*>(Document)) {
      if (!json->AnalyserDocument()) return false;
    } else if (local && !local->RecupererInfosDLL(true)) {
      return false;
    }
  }
  FVue.AfficherReconnaissance(!d.EcrEquilibre() && d.AjusterMontant(), ErreurReconnaissance(d.Date().Text, d.Piece().Text));

  // The values retained, each once.
  if (FReconnaissance.DateFact.empty()) {
    int32_t mois = 0, annee = 0;
    if (DateModifiee) {
      TryStrToInt(Trim(FVue.Texte(zseMois)), mois);
      TryStrToInt(Trim(FVue.Texte(zseAnnee)), annee);
    }
    const TDateTime date = DateDansExercice(DateDocumentProposee(journal, d.Date().Text, mois, annee), journal);
    FReconnaissance.DateFact = FormatDateTime("dd/mm/yyyy", date);
  }
  if (FReconnaissance.Compte.empty()) {
    const std::string nom = Trim(d.NomCompte().Text);
    std::string compte = nom;
    // Here the name is kept as account only if it exists: as it stands, then without spaces ("F
    // 001" tried as "F001"), then through TiersSelonSiren for a local basket outside client
    // access. With no match the account stays empty and is dealt with further down.
    if (d.FacturX()) {
      const std::string colle = StringReplace(nom, " ", "", rfReplaceAll);
      if (KELFact::CompteExiste(nom)) compte = nom;
      else if (KELFact::CompteExiste(colle)) compte = colle;
      else if (local && !web && KELFact::CompteExiste(local->TiersSelonSiren())) compte = local->TiersSelonSiren();
      else compte.clear();
    }
    FReconnaissance.Compte = compte;
    // Written back because AffecterMontantReconnu fills an empty account field from the document's
    // NomCompte.
    d.SetNomCompte(compte);
  }
  if (FReconnaissance.NumFact.empty()) FReconnaissance.NumFact = Trim(d.Piece().Text);
  if (FReconnaissance.TTC == Currency()) FReconnaissance.TTC = d.MontantTTC().Montant;
  if (FReconnaissance.HT == Currency()) FReconnaissance.HT = d.LMontantHT(0).Montant;
  if (FReconnaissance.TVA == Currency()) FReconnaissance.TVA = d.LMontantTVA(0).Montant;
  FReconnaissance.Avoir = d.Avoir();
  if (FReconnaissance.Avoir) {
    // A credit note's amounts are held as positive values; the reversal lies in the Avoir flag,
    // from which MontantReconnuAuDebit picks the side.
    FReconnaissance.TTC = Absolu(FReconnaissance.TTC);
    FReconnaissance.HT = Absolu(FReconnaissance.HT);
    FReconnaissance.TVA = Absolu(FReconnaissance.TVA);
  }
  if (local && !web) local->CreerFichierMOTS();

  // A new entry starts from the document; a stored entry under correction is left as it is (abandoning it would
  // take it out of the dossier).
  if (FNumEcr >= 0) return true;
  if (FNumEcr != -2) {
    FVue.ViderLignes();
    if (FEcritureOuverte) FGenererEcriture->Annuler();
    FEcritureOuverte = false;
    CalculerTotauxEcriture();
    SetNumEcr(-2);
    RafraichirORI();
  }
  FVue.AfficherPanneauChoix(true);
  TDateTime date = 0;
  const bool dateValide = TryStrToDate(FReconnaissance.DateFact, date);
  int an = 0, mois = 0, jour = 0;
  if (dateValide) {
    DecodeDate(date, an, mois, jour);
    FVue.DefinirTexte(zseMois, DeuxChiffresJour(mois));
    FVue.DefinirTexte(zseAnnee, std::to_string(an));
  }
  // ControlerPeriodeSaisie comes last because it shows messages and loads the journal. A date
  // equal to the definitive edition's date is refused as well.
  if (!dateValide || date < DebutExercice() || date <= DateEditionDefinitive() || !ControlerPeriodeSaisie()) {
    FVue.Focaliser(zseMois);
    return true;
  }
  if (NbLignesSaisies() == 0) {
    // The period has just been checked, so it is not checked twice. Opening clears the line
    // fields, which is why the day and the invoice number are written after it.
    OuvrirSaisieJournal(false);
    FVue.DefinirTexte(zseJour, DeuxChiffresJour(jour));
  }
  FVue.DefinirTexte(JournalAvecNumFacture(FJournal) ? zseFacture : zsePiece, FReconnaissance.NumFact);
  if (FReconnaissance.Compte.empty() && AjouterTiersDepuisDocument) {
    FReconnaissance.Compte = Trim(AjouterTiersDepuisDocument(d));
    if (!FReconnaissance.Compte.empty()) d.SetNomCompte(FReconnaissance.Compte);
  }
  if (FReconnaissance.Compte.empty()) {
    FVue.Focaliser(zseCompte);
    FVue.AfficherCompteCourant("Compte Tiers non trouvé !", 0);
    return true;
  }
  if (FReconnaissance.TTC == Currency()) {
    SaisirLigneTiers(d, false, libelleCommentaire);
    return true;
  }
  SaisirLigneTiers(d, true, libelleCommentaire);
  FVue.AfficherPanneauChoix(false);
  if (FactureSansTVA(NbLignesSaisies() > 0 ? Trim(FGenererEcriture->LLignes(0).CPT_CODE) : std::string(), d.Date().Text)) {
    SaisirContrepartieSansTVA();
    return true;
  }
  // At least one pass, so a document that counts no base is still tried with the retained totals
  // at index 0. Two rates give base 0, VAT 0, base 1, VAT 1.
  for (int32_t i = 0; i < std::max<int32_t>(1, d.NbHorsTaxe()); ++i) {
    if (!PreparerLigneHT(d, 1, i)) break;
    if (!SaisirLigneReconnue(d, 1, i, true)) break;
    if (PreparerLigneHT(d, 2, i)) SaisirLigneReconnue(d, 2, i, true);
  }
  return true;
}

}  // namespace kel
