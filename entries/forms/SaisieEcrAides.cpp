// The standard entry form's keying helps (see SaisieEcrStandard.h): the VAT code field, the piece and invoice
// number checks, the counterpart and the proposal of the line that follows a VAT-coded line.
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/AidesSaisieEcr.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/FormuleEcrType.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_Roxa.h"
#include "accounting/Analytique.h"
#include "accounting/PlanComptableListe.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "entries/forms/UtilsSaisie.h"
#include "vat/InformationsTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

const char* const HintPieceDefaut = "Appuyez sur la touche F11 pour calculer la pièce suivante";

void AvertirAide(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }


// The date of the period and a typed day; 0 when the day is not a number or the date does not exist.
TDateTime DateDuJour(int32_t Annee, int32_t Mois, const std::string& Jour) {
  // The month and the lower bound of the day are tested as signed numbers before the casts to
  // uint16_t. Day 31 of month 4 fails VerifDate and gives 0, which callers take as "no date".
  int32_t j = 0;
  if (!TryStrToInt(Trim(Jour), j) || Mois < 1 || Mois > 12 || j < 1 ||
      !KELDateHeure::VerifDate(static_cast<uint16_t>(Annee), static_cast<uint16_t>(Mois), static_cast<uint16_t>(j)))
    return 0;
  return EncodeDate(Annee, Mois, j);
}

}  // namespace

// The generator keeps a posted entry's lines until the next entry's first line: they are not this entry's.
int32_t TSaisieEcrStandard::NbLignesSaisies() const {
  // The || binds tighter than the ?:, so an open entry or an entry number of zero or more lets the
  // generator's count through. The 0 returned otherwise is what the loops and guards of the other
  // methods read as an entry with no line yet.
  return FEcritureOuverte || FNumEcr >= 0 ? FGenererEcriture->GetNbLignes() : 0;
}

// Goes through NbLignesSaisies so that the balance of an entry already posted cannot slip into a
// proposed amount or a formula of the new one.
Currency TSaisieEcrStandard::SoldeSaisi() const {
  return NbLignesSaisies() == 0 ? Currency() : FGenererEcriture->GetSolde();
}

// ---- VAT code field ------------------------------------------------------------------------------------------------

void TSaisieEcrStandard::EntreeCodeTVA() {
  // The list is rebuilt on entering the field because the codes on offer depend on the day typed.
  // Without a usable date the query is skipped and the lists are filled from an empty set of rows.
  std::vector<TLigneCodeTVA> lignes;
  const TDateTime date = DateDuJour(FAnnee, FMois, FVue.Texte(zseJour));
  if (date != 0) {
    std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE ASC, TVA_DATE_VALIDITE DESC",
        true));
    // Rows of one code arrive together, the latest validity date first, as the ORDER BY asks;
    // CodesTVAValides receives them in that order.
    for (q->First(); !q->Eof(); q->Next())
      lignes.push_back({q->FieldByName("TVA_CODE").AsString(), q->FieldByName("TVA_LIB").AsString(),
                        q->FieldByName("TVA_DATE_VALIDITE").AsDateTime()});
  }
  CodesTVAValides(lignes, date, FListeCodeTVA, FListeLibelleTVA);
  FVue.DefinirListeCodesTVA(FListeCodeTVA, FListeLibelleTVA);
  // Cleared on entry, so a true value found by SortieCodeTVA was set after the field was entered.
  FCodeTVAF9 = false;
}

// Returns false when the code is refused, in which case the focus is back on the field and its
// text is emptied. An empty code is accepted, and a line without VAT leaves by this path.
bool TSaisieEcrStandard::SortieCodeTVA() {
  const std::string code = Trim(FVue.Texte(zseCodeTVA));
  if (!code.empty() && !ExisteCodeTVA(code)) {
    AvertirAide("ATTENTION !\r\nLe code de TVA que vous voulez saisir ne fait pas partie des codes de TVA existants.\r\n"
            "Merci de saisir un nouveau code parmi la liste proposée.");
    FVue.Focaliser(zseCodeTVA);
    FVue.DefinirTexte(zseCodeTVA, "");
    FVue.OuvrirListeCodeTVA();
    return false;
  }
  TGenererEcriture& g = *FGenererEcriture;
  // A VAT date chosen earlier does not follow a code typed by hand.
  if (FNumLgnCourant != -1 && g.IndiceLigneExiste(FNumLgnCourant) && code != g.LLignes(FNumLgnCourant).TVA_CODE &&
      !FCodeTVAF9)
    FLeDateTva = 0;
  // Stays true when the day is missing or not a number: the user is warned, and in bordereau mode
  // sent to the day field, but the code itself is not refused.
  bool accepte = true;
  if (!code.empty()) {
    const std::string jour = Trim(FVue.Texte(zseJour));
    if (!KELChaine::EstUnEntier(jour)) {
      AvertirAide("Le jour n'est pas renseigné !");
      if (ModeBordereau()) FVue.Focaliser(zseJour);
    } else {
      // A day the month does not have is the day field's own refusal: nothing is read for it here.
      const TDateTime date = FLeDateTva != 0 ? FLeDateTva : DateDuJour(FAnnee, FMois, jour);
      // The rate and accounts are read at the VAT date if one is set, otherwise at the date of the
      // typed day, since a code can have several validity dates.
      std::string deductible, collecte;
      Currency taux;
      if (date != 0 && !LireComptesTVA(code, deductible, collecte, date, taux)) {
        AvertirAide(Format("Le code TVA \"%s\" n'existe pas !", code));
        FVue.DefinirTexte(zseCodeTVA, "");
        FVue.Focaliser(zseCodeTVA);
        accepte = false;
      } else if (date != 0 && FNumLgnCourant == -1 &&
                 (NbLignesSaisies() == 0 || EstCompteTiersOuTresorerie(Trim(g.LLignes(0).CPT_CODE)))) {
        const std::string compte = Trim(FVue.Texte(zseCompte));
        const Currency m = MontantHTPropose(SoldeSaisi(), taux,
                                            EstCompteIntraCommunautaire(compte), compte);
        // A standard entry under way has already set its own amounts, so they are not overwritten.
        // Otherwise the sign of m picks the side: -100 becomes a debit of 100 and a credit of 0,
        // while 100 becomes a credit of 100.
        if (FEcrType.empty()) {
          const bool debit = m < Currency();
          FVue.DefinirMontant(zseDebit, debit ? Currency() - m : Currency());
          FVue.DefinirMontant(zseCredit, debit ? Currency() : m);
        }
      }
    }
  }
  FRetourFocus = zseCodeTVA;
  return accepte;
}

// ---- Piece and invoice numbers -------------------------------------------------------------------------------------

void TSaisieEcrStandard::NumeroModifie(TZoneSaisieEcr Zone) {
  // Notes that the number was edited; SortieNumeroOuMontant consumes the flag when the field is
  // left, so passing through an unchanged field costs no duplicate search.
  if (Zone == zsePiece) FChangementPiece = true;
  else if (Zone == zseFacture) FChangementNumFacture = true;
}

void TSaisieEcrStandard::SortieNumeroOuMontant(TZoneSaisieEcr Zone) {
  FRetourFocus = Zone;
  // Amount fields have no flag: the pointer stays null and leaving them just records where the
  // focus came from.
  bool* changement = Zone == zsePiece ? &FChangementPiece : Zone == zseFacture ? &FChangementNumFacture : nullptr;
  if (changement == nullptr || !*changement) return;
  const std::string texte = FVue.Texte(Zone);
  // The text is rewritten without quotes before the check, which reads the field again. The flag
  // is cleared after the rewriting, so a change notification caused by it would not leave the flag
  // set.
  if (texte.find('"') != std::string::npos) FVue.DefinirTexte(Zone, SansGuillemets(texte));
  *changement = false;
  VerifierPiece(false);
}

// Looks for the account of the entry that starts with the given root. The current account wins
// while the account field is filled; otherwise the lines are searched from last to first. With
// lines F001, 607 and 445 and the root "F", the result is F001. An empty string means none was
// found.
std::string TSaisieEcrStandard::CompteLigneCommencantPar(const std::string& Racine) const {
  if (FCompteCourant.rfind(Racine, 0) == 0 && !Trim(FVue.Texte(zseCompte)).empty()) return FCompteCourant;
  for (int32_t i = NbLignesSaisies() - 1; i >= 0; --i) {
    const std::string compte = Trim(FGenererEcriture->LLignes(i).CPT_CODE);
    if (compte.rfind(Racine, 0) == 0) return compte;
  }
  return std::string();
}

// FRecursFactOK tells which pass of VerifierPiece is reporting, and so which of the two fields is
// coloured. While the invoice frame is shown the fields are left alone, but FPieceOk is still
// updated.
void TSaisieEcrStandard::AfficherEtatPiece(bool Ok, const std::string& Hint) {
  const bool facture = JournalAvecNumFacture(FJournal) && FRecursFactOK;
  if (!FVue.CadreFactureVisible()) FVue.AfficherEtatPiece(facture ? zseFacture : zsePiece, Ok, Ok ? HintPieceDefaut : Hint);
  FPieceOk = Ok;
}

void TSaisieEcrStandard::EffacerAvertissementPiece() {
  // The warning belonged to the number of the entry left: the next entry's fields start in their normal colour.
  FVue.AfficherEtatPiece(zsePiece, true, HintPieceDefaut);
  if (JournalAvecNumFacture(FJournal)) FVue.AfficherEtatPiece(zseFacture, true, HintPieceDefaut);
  FPieceOk = true;
}

// Checks the piece number, then calls itself once with RecursFact true to check the invoice number
// if the journal has one. FRecursFactOK marks that second pass: it chooses the field to read, the
// kind of search and the field to colour, and must be false again on the way out.
void TSaisieEcrStandard::VerifierPiece(bool RecursFact) {
  if (!JournalTrouve()) return;
  const bool avecFacture = JournalAvecNumFacture(FJournal);
  TZoneSaisieEcr zone = zseFacture;
  // Anything other than the second pass of a journal with invoice numbers is a first pass: it
  // reads the piece field and clears a flag that might remain from before.
  if (!(RecursFact && avecFacture)) {
    FRecursFactOK = false;
    zone = zsePiece;
  }
  // In client access mode no duplicate search is made, and the displayed state is left as it was.
  if (DataModuleBDDCommun().ModeAccesClient()) {
    FRecursFactOK = false;
    return;
  }
  const int32_t nature = NatureJournal();
  if ((nature == njAchat || nature == njVente) && !Trim(FVue.Texte(zseJour)).empty()) {
    const TDateTime date = DateDuJour(FAnnee, FMois, FVue.Texte(zseJour));
    if (date == 0) return;
    const std::string texte = FVue.Texte(zone);
    // The entry being keyed is stored line by line: its own lines are not duplicates.
    const int32_t exclue = FEcritureOuverte || FNumEcr >= 0 ? FGenererEcriture->GetEcriture().ECR_CODE : -1;
    // The first pass forces the search on the piece number; the invoice pass does not.
    const bool forcerPiece = !FRecursFactOK;
    std::string tiers;
    bool trouve = false;
    // A sale is looked for within its own journal, whatever the customer. A purchase is looked for
    // without naming a journal but for one supplier, as two suppliers may well use the same
    // number.
    if (nature == njVente) {
      trouve = NumeroPieceExiste(texte, FJournal, exclue, "", forcerPiece, "", date);
    } else {
      const std::string type = TableJournal().FieldByName("JNL_TYPE").AsString();
      const bool bordereau = type.rfind('B', 0) == 0;
      // In a bordereau journal the line must carry a supplier account in the field; a type
      // starting with P needs no such test. If no supplier is found in the entry, nothing is
      // searched and the number is shown as good.
      if (type.rfind('P', 0) == 0 || (bordereau && Trim(FVue.Texte(zseCompte)).rfind('F', 0) == 0)) {
        tiers = CompteLigneCommencantPar("F");
        if (!tiers.empty()) trouve = NumeroPieceExiste(texte, "", exclue, "", forcerPiece, tiers, date);
      }
    }
    if (trouve) {
      // The supplier named is the one searched for: the account field may hold another line's account by now.
      const std::string message =
          nature == njAchat ? Format("Cette pièce est déjà présente dans un journal d'achat pour le tiers \"%s\" !", tiers)
                            : Format("Cette pièce est déjà présente dans le journal \"%s\" !",
                                     TableJournal().FieldByName("JNL_CODE").AsString());
      AfficherEtatPiece(false, message + "\r\n" + HintPieceDefaut);
    } else {
      AfficherEtatPiece(true, HintPieceDefaut);
    }
  }
  // The test on FRecursFactOK is what stops the recursion: the nested call finds it true and does
  // not start a third pass.
  if (avecFacture && !FRecursFactOK) {
    FRecursFactOK = true;
    VerifierPiece(true);
  }
  FRecursFactOK = false;
}

// ---- Counterpart and next-line proposal ---------------------------------------------------------------------------

std::string TSaisieEcrStandard::RegleContrepartieJournal() const {
  // Without a journal the rule reads as "N", so callers need not test for the journal before
  // asking.
  return JournalTrouve() ? TableJournal().FieldByName("JNL_CONTR_AUTO").AsString() : std::string("N");
}

// Writes the counterpart into the entry fields and validates it as if it had been typed. Both
// callers must first have put the account in its field and had CompteQuitte accept it. The result
// is one balancing line, or up to two lines for a treasury journal that keeps its gross totals.
void TSaisieEcrStandard::GenererContrepartie() {
  TGenererEcriture& g = *FGenererEcriture;
  TKELTable& j = TableJournal();
  const TRegleContrepartie regle = RegleContrepartie(j.FieldByName("JNL_CONTR_AUTO").AsString());
  const bool avecLibelle = !Trim(j.FieldByName("JNL_LIB_CONTR").AsString()).empty();
  // The label passed in is the starting value and stays if the journal has no counterpart label of
  // its own; otherwise LibelleContrepartieJournal gets to replace it.
  const auto libelle = [&](const std::string& Sinon) {
    std::string l = Sinon;
    if (avecLibelle) LibelleContrepartieJournal(g, j, FVue.Texte(zseJour), l);
    FVue.DefinirTexte(zseLibelle, l);
  };
  // A journal that is not a treasury one takes the single balancing line even if its rule is the
  // gross one.
  if (NatureJournal() != njTresorerie || regle == rcAutomatique || regle == rcCompteDemande) {
    libelle(FVue.Texte(zseLibelle));
    Currency debit, credit;
    MontantEquilibrage(g, debit, credit);
    FVue.DefinirMontant(zseDebit, debit);
    FVue.DefinirMontant(zseCredit, credit);
    // With nothing to balance both amounts are zero and no line is validated, which avoids an
    // empty line in the entry.
    if (debit.Brut() != 0 || credit.Brut() != 0) ValiderLigneSaisie();
    return;
  }
  std::vector<TMouvementLigne> lignes;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    const TLigneEcriture l = g.LLignes(i);
    lignes.push_back({l.CPT_CODE, l.LE_DEB_ORG, l.LE_CRE_ORG});
  }
  Currency d, c;
  // The two sums are kept apart and each goes to the opposite side. With 300 in c and 50 in d, the
  // entry gets a debit line of 300 and then a credit line of 50, not one net debit of 250.
  SommesContrepartieBrute(lignes, j.FieldByName("JNL_CF0").AsString(), d, c);
  // Account and label are read before the first validation and put back for the second line, which
  // therefore does not depend on what the validation leaves in the fields.
  const std::string compte = FVue.Texte(zseCompte), libelleDepart = FVue.Texte(zseLibelle);
  if (c.Brut() != 0) {
    libelle(libelleDepart);
    FVue.DefinirMontant(zseDebit, c);
    FVue.DefinirMontant(zseCredit, Currency());
    // If the first line is refused the second is not attempted, so the refused line stays in the
    // fields for the user.
    if (ValiderLigneSaisie() != eeOk) return;
  }
  if (d.Brut() != 0) {
    FVue.DefinirTexte(zseCompte, compte);
    libelle(libelleDepart);
    FVue.DefinirMontant(zseDebit, Currency());
    FVue.DefinirMontant(zseCredit, d);
    ValiderLigneSaisie();
  }
}

// Runs after a validated line and needs at least one line in the generator, since the piece and
// invoice numbers are copied from the last one. SuiteNouvelleLigne guarantees this.
void TSaisieEcrStandard::ContrepartieAutomatique() {
  TKELTable& j = TableJournal();
  const TRegleContrepartie regle = RegleContrepartie(j.FieldByName("JNL_CONTR_AUTO").AsString());
  if (regle != rcAutomatique && regle != rcCompteDemande) return;
  // The journal's frequent account is required by the automatic rule only; with the rule that asks
  // for an account, it is ignored and may be empty.
  const std::string cf0 = Trim(j.FieldByName("JNL_CF0").AsString());
  if (regle == rcAutomatique && cf0.empty()) {
    AvertirAide("Contrepartie automatique impossible car le compte fréquent n°0 n'est pas renseigné !");
    return;
  }
  TGenererEcriture& g = *FGenererEcriture;
  if (!EcritureAEquilibrer(g, j, FSommeDeb, FSommeCre)) return;
  std::string compte = cf0;
  if (regle == rcCompteDemande) {
    IFenetresSaisie& fenetres = FenetresSaisie();
    // Emptied so that the window does not start from the frequent account. Closing it without an
    // account gives up the counterpart silently.
    compte.clear();
    if (!fenetres.Disponible(IFenetresSaisie::fsSaisieCompte) || !fenetres.SaisirCompte(compte) ||
        Trim(compte).empty())
      return;
  }
  FVue.DefinirTexte(zseCompte, compte);
  const TLigneEcriture derniere = g.LLignes(g.GetNbLignes() - 1);
  FVue.DefinirTexte(zsePiece, derniere.LE_PIECE);
  FVue.DefinirTexte(zseFacture, derniere.LE_FACTURE);
  FVue.Focaliser(zseCompte);
  // The account has to be in its field by now, as CompteQuitte applies the account field's own
  // checks to it. A refusal ends here, before a line is made.
  if (!CompteQuitte()) return;
  FVue.Focaliser(zseLibelle);
  GenererContrepartie();
}

void TSaisieEcrStandard::ContrepartieManuelle() {
  if (FNumEcr == -2 || !JournalTrouve()) return;
  // A standard entry being applied stops here.
  if (!FEcrType.empty()) AffecterEcritureType("", {});
  TKELTable& j = TableJournal();
  const TRegleContrepartie regle = RegleContrepartie(j.FieldByName("JNL_CONTR_AUTO").AsString());
  // An empty message means that the rule allows a counterpart on request.
  const std::string refus = RefusContrepartieManuelle(regle);
  if (!refus.empty()) {
    AvertirAide(refus);
    return;
  }
  TGenererEcriture& g = *FGenererEcriture;
  // The entry's own count is tested first: the generator may still hold a posted entry, which must
  // not be balanced again. It also makes the reading of the last line below valid.
  if (NbLignesSaisies() == 0 || !EcritureAEquilibrer(g, j, FSommeDeb, FSommeCre)) return;
  FVue.Focaliser(zseCompte);
  // The typed account is kept only if RazNumCptJournal holds, the field is filled and the rule is
  // not the gross treasury one. In the other cases the journal's frequent account replaces it.
  if (!(RazNumCptJournal(j) && !Trim(FVue.Texte(zseCompte)).empty() && regle != rcTresorerieBrute))
    FVue.DefinirTexte(zseCompte, Trim(j.FieldByName("JNL_CF0").AsString()));
  if (Trim(FVue.Texte(zseCompte)).empty()) {
    AvertirAide("Compte fréquent n°0 non renseigné !");
    return;
  }
  // The gross treasury counterpart is dated on the last day that can be entered in the month, even
  // if another day was typed. For the other rules the typed day stays.
  if (regle == rcTresorerieBrute && FMois >= 1)
    FVue.DefinirTexte(zseJour, Format("%.2d", DernierJourSaisissable(g, FMois, FAnnee)));
  // A blank day takes that of the last line, on two digits: day 5 is written "05".
  if (Trim(FVue.Texte(zseJour)).empty())
    FVue.DefinirTexte(zseJour, Format("%.2d", static_cast<int>(g.LLignes(g.GetNbLignes() - 1).LE_JOUR)));
  // The day is checked before the account, and a refusal of either stops before an amount is
  // written.
  if (!JourQuitte()) return;
  FVue.Focaliser(zseDebit);
  if (!CompteQuitte()) {
    FVue.Focaliser(zseCompte);
    return;
  }
  if (ModeBordereau()) {
    const std::string piece = FVue.Texte(zsePiece);
    // In bordereau mode the number in the field is dropped, unless it starts with a space.
    if (piece.empty() || piece[0] != ' ') FVue.DefinirTexte(zsePiece, "");
  }
  GenererContrepartie();
  if (regle == rcTresorerieBrute && FValiderActif) Valider();
}

// Prefills the fields of the next line after a VAT-coded one and validates nothing itself. A
// running standard entry supplies its own lines, so nothing is proposed then.
void TSaisieEcrStandard::ProposerLigneTVA() {
  TGenererEcriture& g = *FGenererEcriture;
  if (!GestionTVAJournal(TableJournal()) || !FEcrType.empty() || g.GetNbLignes() == 0) return;
  std::string compte;
  Currency debit, credit;
  try {
    CalculerLigneTVA(g, TableJournal(), *DataModuleBDDCompta().TableCOMPTE(), compte, debit, credit, -1, true);
  } catch (const EGestion& e) {
    // An error in the computation is shown and ends the proposal, so the alternative base accounts
    // below are not tried either.
    AvertirAide(e.what());
    return;
  }
  // When both amounts are zero the fields keep what they already show.
  if (debit.Brut() != 0 || credit.Brut() != 0) {
    FVue.DefinirMontant(zseDebit, debit);
    FVue.DefinirMontant(zseCredit, credit);
  }
  if (!compte.empty()) {
    // The VAT code field is open only if the proposed account is one that bears a base amount.
    FVue.ActiverZone(zseCodeTVA, EstCompteHT(compte));
    FVue.DefinirTexte(zseCompte, compte);
  }
  // A third party's alternative base accounts: the next one in its counter's order.
  if (!GestionMultiHTActive() || !FCompteurHT->Actif() || FCompteurHT->Eof() || g.GetSolde().Brut() == 0) return;
  // Read after the VAT proposal, which may have filled the field. If the last line is a third
  // party's and the field already holds the counter's current account, the counter moves on so
  // that the same account is not offered again.
  const std::string tape = Trim(FVue.Texte(zseCompte));
  if (!tape.empty()) {
    if (EstCompteTiers(Trim(g.LLignes(g.GetNbLignes() - 1).CPT_CODE)) && tape == FCompteurHT->AchCptCode())
      FCompteurHT->AllerAuSuivant();
  } else if (!FCompteurHT->AchCptCode().empty()) {
    // The current account is written before the counter moves; the other way round would skip one.
    FVue.DefinirTexte(zseCompte, FCompteurHT->AchCptCode());
    FCompteurHT->AllerAuSuivant();
  }
}

// Called once a line is in the entry. The counterpart comes before the proposal because it may
// validate a line of its own, and the proposal has to start from the lines as they then stand.
void TSaisieEcrStandard::SuiteNouvelleLigne() {
  if (!JournalTrouve() || FGenererEcriture->GetNbLignes() == 0) return;
  const TRegleContrepartie regle = RegleContrepartie(RegleContrepartieJournal());
  if (regle == rcAutomatique || regle == rcCompteDemande) ContrepartieAutomatique();
  ProposerLigneTVA();
}

// ---- Standard entries ------------------------------------------------------------------------------------------

double TSaisieEcrStandard::ValeurElementEcrType(const std::string& Element) const {
  return ValeurElementFormuleEcrType(Element, ContexteFormuleEcrType());
}

// Gathers what a formula may refer to, at the moment of the call: it is rebuilt for each use so
// that the balance includes the lines validated since. MontantLigne captures the form, so the
// context must not outlive it.
TContexteFormuleEcrType TSaisieEcrStandard::ContexteFormuleEcrType() const {
  TContexteFormuleEcrType c;
  c.Solde = SoldeSaisi();
  c.TauxTVA = JournalTrouve() ? TableJournal().FieldByName("JNL_TVA").AsFloat() : 0.0;
  c.MontantLigne = [this](int32_t N, Currency& Montant) {
    TGenererEcriture& g = *FGenererEcriture;
    // N counts from 1, from the first line made by the standard entry. If two lines existed when
    // it started, FLgnEcrType is 2 and N = 1 gives index 2, the entry's third line. A line not yet
    // made returns false.
    const int32_t index = N + FLgnEcrType - 1;
    if (index >= NbLignesSaisies() || !g.IndiceLigneExiste(index)) return false;
    const TLigneEcriture l = g.LLignes(index);
    // The amount comes without its side: the debit if it is not zero, otherwise the credit.
    Montant = l.LE_DEB_ORG.Brut() != 0 ? l.LE_DEB_ORG : l.LE_CRE_ORG;
    return true;
  };
  return c;
}

std::vector<TLigneModeleEcrType> TSaisieEcrStandard::LignesEcritureType(const std::string& Base, const std::string& Code) {
  // The order of LT_ORDRE matters, as the run goes through this vector by index and a formula can
  // refer to an earlier line.
  std::vector<TLigneModeleEcrType> lignes;
  std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete(
      Base,
      "SELECT LT_CPT, LT_LIB, LT_COL, LT_MONTANT FROM LIGNE_TYPE WHERE ET_CODE = " + KELValSQLJet::Instance().Texte(Code) +
          " ORDER BY LT_ORDRE",
      true));
  for (q->First(); !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("LT_CPT").AsString(), q->FieldByName("LT_LIB").AsString(),
                      q->FieldByName("LT_COL").AsString(), q->FieldByName("LT_MONTANT").AsString()});
  return lignes;
}

// Starts a standard entry, or stops the current one when given an empty code. The result tells
// whether one is under way after the call, so a stop returns false.
bool TSaisieEcrStandard::AffecterEcritureType(const std::string& Code, const std::vector<TLigneModeleEcrType>& Lignes) {
  // Common way out: clears the run's state and reopens both amount fields, one of which may have
  // been closed by a line restricted to one side.
  const auto arreter = [this] {
    FEcrType.clear();
    FLignesEcrType.clear();
    FLigneEcrTypeSuivante = 0;
    FVue.AfficherTitre(TitreFormulaire());
    FVue.ActiverZone(zseDebit, true);
    FVue.ActiverZone(zseCredit, true);
    FVue.EcritureTypeEnCours(false);
    return false;
  };
  // Choosing the code already running keeps its position instead of starting again at its first
  // line.
  if (!Code.empty() && Code == FEcrType) return true;
  if (Code.empty() || Lignes.empty() || !JournalTrouve()) return arreter();
  // The VAT run has something to share out only if the entry has a balance, and the journal's VAT
  // settings must pass their check. A failure also ends a standard entry that was running before.
  if (Code == "TVA") {
    if (SoldeSaisi().Brut() == 0) return arreter();
    if (!ControlerTVAJournal(TableJournal(), nullptr)) return arreter();
  }
  FEcrType = Code;
  FLignesEcrType = Lignes;
  FLigneEcrTypeSuivante = 0;
  // Set before the first line is prefilled, because its formula may already count lines from this
  // index.
  FLgnEcrType = NbLignesSaisies();
  FVue.AfficherTitre(TitreFormulaire() + " (Saisie assistée)");
  FVue.EcritureTypeEnCours(true);
  LigneEcritureTypeSuivante();
  // Tested again because prefilling the first line can fail, which stops the run from inside.
  return !FEcrType.empty();
}

// Prefills the fields from the next model line and moves the index on; validating the line is left
// to the caller or the user. Once the model is used up it ends the run.
void TSaisieEcrStandard::LigneEcritureTypeSuivante() {
  if (FEcrType.empty()) return;
  // Done before the end test so that the amounts of the last line do not remain in the fields when
  // the run finishes.
  FVue.DefinirMontant(zseDebit, Currency());
  FVue.DefinirMontant(zseCredit, Currency());
  if (FLigneEcrTypeSuivante >= FLignesEcrType.size()) {
    AffecterEcritureType("", {});
    return;
  }
  // A copy, not a reference: a failure stops the run, which empties FLignesEcrType while the model
  // is still in scope.
  const TLigneModeleEcrType modele = FLignesEcrType[FLigneEcrTypeSuivante];
  const auto echec = [this](const std::string& Message) {
    AvertirAide(Message);
    // The account is emptied as well as the run stopped; SaisieTVAAutomatique ends its loop on
    // either sign.
    FVue.DefinirTexte(zseCompte, "");
    AffecterEcritureType("", {});
  };
  try {
    FVue.Focaliser(zseCompte);
    std::string compte = Trim(modele.Compte);
    if (compte == "CPT_TVA") {
      compte = Trim(TableJournal().FieldByName("JNL_CPT_TVA").AsString());
    } else if (compte == "?") {
      // For "?" an account already in the field is used as it stands, and the window opens only if
      // there is none.
      compte = Trim(FVue.Texte(zseCompte));
      IFenetresSaisie& fenetres = FenetresSaisie();
      if (compte.empty() && (!fenetres.Disponible(IFenetresSaisie::fsSaisieCompte) ||
                             !fenetres.SaisirCompte(compte) || Trim(compte).empty())) {
        echec("Numéro de compte non renseigné !");
        return;
      }
      compte = Trim(compte);
    } else if (!EstCompteTiers(compte) && !(compte.size() == 1 && compte[0] >= '0' && compte[0] <= '9')) {
      // A third party's account and a single digit such as "6" stay as the model writes them; a
      // root such as "607" is completed.
      compte = CompleterZerosCompte(compte);
    }
    FVue.DefinirTexte(zseCompte, compte);
    if (!CompteQuitte()) {
      echec("Création de compte annulée !");
      return;
    }
    // A model without label keeps the one already in the field, and the masks are replaced in
    // either case.
    if (!Trim(modele.Libelle).empty()) FVue.DefinirTexte(zseLibelle, modele.Libelle);
    const std::string libelle = FVue.Texte(zseLibelle);
    if (!libelle.empty()) {
      TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
      const std::string intitule =
          comptes.FindKey({Variant(compte)}) ? comptes.FieldByName("CPT_LIB").AsString() : std::string();
      FVue.DefinirTexte(zseLibelle, RemplacerMasquesLibelle(libelle, intitule, FVue.Texte(zsePiece), FAnnee, FMois));
    }
    // Computed after the account has been accepted, from the entry as it stands; a faulty formula
    // throws and ends up in the catch below.
    const Currency montant = MontantFormuleEcrType(modele.Montant, ContexteFormuleEcrType());
    const std::string colonne = Trim(modele.Colonne);
    const bool credit = LigneEcrTypeAuCredit(colonne, SoldeSaisi());
    FVue.DefinirMontant(credit ? zseCredit : zseDebit, montant);
    // A model column "C" closes the debit field and "D" the credit field; another value leaves
    // both open.
    FVue.ActiverZone(zseDebit, colonne != "C");
    FVue.ActiverZone(zseCredit, colonne != "D");
    FVue.Focaliser(credit ? zseCredit : zseDebit);
    // Moved on last, once the line is fully prefilled: SaisieTVAAutomatique relies on this index
    // to see progress.
    ++FLigneEcrTypeSuivante;
  } catch (const std::exception& e) {
    echec(e.what());
  }
}

void TSaisieEcrStandard::SaisieTVAAutomatique(const std::vector<TLigneModeleEcrType>& Lignes) {
  if (!AffecterEcritureType("TVA", Lignes)) return;
  // Each model line is validated as it is prefilled; an empty account ends the run.
  while (!FEcrType.empty() && !Trim(FVue.Texte(zseCompte)).empty()) {
    // If the index has not moved after a prefill, the loop stops rather than validate the same
    // line again. With two model lines it goes from 1 to 2, then the next call finds the end and
    // empties FEcrType.
    const size_t avant = FLigneEcrTypeSuivante;
    if (ValiderLigneSaisie() != eeOk) break;
    LigneEcritureTypeSuivante();
    if (FLigneEcrTypeSuivante == avant) break;
  }
  // Reached after a break as well, so a refused line does not leave the run open. Stopping twice
  // does no harm, since it just resets the same state.
  AffecterEcritureType("", {});
}

// ---- Calculator and account keys ---------------------------------------------------------------------------

void TSaisieEcrStandard::CalculerFormule(const std::string& Formule) {
  FVue.DefinirMontant(zseDebit, Currency());
  FVue.DefinirMontant(zseCredit, Currency());
  TEvaluateur evaluateur;
  // An empty formula counts as 0. Both amounts were cleared beforehand, so after a syntax error
  // the fields stay at zero.
  evaluateur.SetFormule(Trim(Formule).empty() ? std::string("0") : Formule);
  double valeur = 0;
  try {
    valeur = evaluateur.Calculer();
  } catch (const std::exception&) {
    throw EGestion("Erreur de syntaxe dans la formule de calcul !");
  }
  const TZoneSaisieEcr zone = FSensF12 ? zseDebit : zseCredit;
  FVue.DefinirMontant(zone, KELFormater::ArrondiMonnetaire(valeur));
  FVue.Focaliser(zone);
}

TSaisieEcrStandard::TFenetresLigne TSaisieEcrStandard::FenetresLigne(int32_t Ligne) const {
  TFenetresLigne f;
  // The line must belong to the entry being keyed before its account is read. Otherwise the
  // default result is returned, and the three methods below, which ask here first, open nothing.
  if (Ligne < 0 || Ligne >= NbLignesSaisies() || !JournalTrouve()) return f;
  const std::string compte = Trim(FGenererEcriture->LLignes(Ligne).CPT_CODE);
  const IFenetresSaisie& fenetres = FenetresSaisie();
  f.Echeancier = fenetres.Disponible(IFenetresSaisie::fsEcheances) && EstCompteTiers(compte) && GestionEcheancesActive();
  f.Quantites = fenetres.Disponible(IFenetresSaisie::fsQuantites) && GestionQuantiteJournal(TableJournal()) &&
                CompteAvecQuantite(compte);
  f.Analytique = fenetres.Disponible(IFenetresSaisie::fsAnalytique) && CompteAnalytique(compte);
  return f;
}

void TSaisieEcrStandard::EcheancierLigne(int32_t Ligne) {
  if (FenetresLigne(Ligne).Echeancier) SaisirEcheances(Ligne, *FGenererEcriture, true, 0);
}

void TSaisieEcrStandard::QuantitesLigne(int32_t Ligne) {
  if (FenetresLigne(Ligne).Quantites) SaisirQuantites(Ligne, *FGenererEcriture);
}

void TSaisieEcrStandard::AnalytiqueLigne(int32_t Ligne) {
  if (FenetresLigne(Ligne).Analytique) SaisirAnalytique(*FGenererEcriture, Ligne, false);
}

bool TSaisieEcrStandard::JourSaisiValide() const {
  // The whole date is checked: 29 February of a common year has no date to give the invoice selection.
  return DateDuJour(FAnnee, FMois, FVue.Texte(zseJour)) != 0;
}

// Lets the user pick the invoices that a treasury line settles, then fills the line from the
// choice, validates it and matches it with those invoices. Closing the window leaves the fields as
// they were.
void TSaisieEcrStandard::SelectionFacturesReglement() {
  if (!JournalTrouve() || NatureJournal() != njTresorerie ||
      !FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement))
    return;
  if (!JourSaisiValide()) {
    AvertirAide("Jour incorrect !");
    FVue.Focaliser(zseJour);
    return;
  }
  const std::string compte = Trim(FVue.Texte(zseCompte));
  const char type = CategorieCompte(compte);
  const bool client = type == 'C' || EstCompteAcompteClient(compte);
  // The customer test comes first, so an account can be one or the other but not both. With
  // neither, it is treated as a general account.
  const bool fournisseur = !client && (type == 'F' || EstCompteAcompteFournisseur(compte));
  const Currency deb = FVue.Montant(zseDebit), cre = FVue.Montant(zseCredit);
  TLigneReglementTVAEncais ligne;
  ligne.Monnaie = FMonnaie;
  ligne.CptCode = compte;
  // The balance is seen from the third party's side. A debit of 120 gives -120 for a supplier and
  // 120 for the others.
  ligne.Solde = KELFormater::ArrondiMonnetaire(fournisseur ? cre - deb : deb - cre);
  ligne.DateEcr = DateDuJour(FAnnee, FMois, FVue.Texte(zseJour));
  TReglementTVAEncais r;
  if (!FenetresSaisie().SelectionnerFacturesReglement(
          nullptr, -1, ligne, client ? TTypeTVAEncaissDecaiss::tedEncaissement : TTypeTVAEncaissDecaiss::tedDecaissement,
          r))
    return;
  // With a zero total and no partial matching, nothing was chosen.
  if (r.SoldeLigneSel == Currency() && !r.LetPartielEffectue) return;
  if (!r.NumPieceLigne.empty()) FVue.DefinirTexte(zsePiece, r.NumPieceLigne);
  if (!r.LibelleLigne.empty()) FVue.DefinirTexte(zseLibelle, r.LibelleLigne);
  // A partial matching keeps the amount the user typed. Otherwise the total replaces it: for a
  // third party, 120 goes to the credit and -120 to the debit; for a general account, the side
  // typed decides.
  if (!r.LetPartielEffectue) {
    const Currency total = r.SoldeLigneSel;
    const Currency absolu = total < Currency() ? Currency() - total : total;
    // A general account keeps the side of the amount passed; a third party's follows the total's sign.
    const bool debit = !client && !fournisseur ? ligne.Solde > Currency() : total < Currency();
    FVue.DefinirMontant(debit ? zseDebit : zseCredit, absolu);
    FVue.DefinirMontant(debit ? zseCredit : zseDebit, Currency());
    FVue.Focaliser(debit ? zseDebit : zseCredit);
  }
  FVue.AfficherPanneauChoix(false);
  const bool nouvelle = FNumLgnCourant == -1;
  // Worked out before the validation, which can change both the current line and the count. With
  // three lines already in the entry, a new one will be at index 3.
  const int32_t rang = nouvelle ? NbLignesSaisies() : FNumLgnCourant;
  // Lowered just for this validation and raised again on both ways out, the exception included, so
  // that later validations find it true.
  FRazTmpTVAEncais = false;
  TErreurEcriture e = eeOk;
  try {
    e = ValiderLigneSaisie();
  } catch (...) {
    FRazTmpTVAEncais = true;
    throw;
  }
  FRazTmpTVAEncais = true;
  if (e == eeOk && r.FaireLettrage && FGenererEcriture->IndiceLigneExiste(rang))
    LettrerLigneTVAEncais(rang, *FGenererEcriture, r.LetPartielCode);
}

// Steps through the alternative base accounts in a circle. With accounts A, B and C, the call that
// writes C rewinds the counter, and the next one writes A.
bool TSaisieEcrStandard::CompteHTSuivant() {
  if (!GestionMultiHTActive() || !FCompteurHT->Actif() || NbLignesSaisies() == 0) return false;
  if (FCompteurHT->Eof()) FCompteurHT->First();
  FVue.DefinirTexte(zseCompte, FCompteurHT->AchCptCode());
  FVue.DefinirMontant(zseDebit, Currency());
  FVue.DefinirMontant(zseCredit, Currency());
  FCompteurHT->AllerAuSuivant();
  if (FCompteurHT->Eof()) FCompteurHT->First();
  return true;
}

// Replaces the label even if one was typed; an empty or unknown account leaves it alone.
void TSaisieEcrStandard::ForcerLibelleCompte() {
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  const std::string compte = Trim(FVue.Texte(zseCompte));
  if (!compte.empty() && comptes.FindKey({Variant(compte)})) FVue.DefinirTexte(zseLibelle, comptes.FieldByName("CPT_LIB").AsString());
}

// ---- VAT recalculation after a line change ---------------------------------------------------------------------

namespace {
const char* const QuestionRecalculTVA = "Voulez-vous recalculer automatiquement le montant de la TVA ? ";
// Placed last in the conditions that use it, so that the question appears only when there is
// something to recalculate.
bool OuiRecalcul() { return KelMessageDlg::Afficher(QuestionRecalculTVA, mtWarning, mbYesNo) == mrYes; }
bool EstCompteTVA445(const std::string& Compte) { return Trim(Compte).rfind("445", 0) == 0; }
}  // namespace

// Montant is signed towards the credit: 100 is written as a credit of 100, -100 as a debit of 100.
// The recalculations measure the line just changed as debit minus credit, so the third party's
// amount can be passed on to its opposite lines without turning its sign.
void TSaisieEcrStandard::ModifierMontantLigne(int32_t Index, Currency Montant) {
  TGenererEcriture& g = *FGenererEcriture;
  TLigneEcriture l = g.LLignes(Index);
  const bool credit = Montant > Currency();
  l.LE_CRE_ORG = credit ? Montant : Currency();
  l.LE_DEB_ORG = credit ? Currency() : Currency() - Montant;
  // A split that follows a key is made again from the new amounts.
  if (l.ListeAnalytique && CompteAnalytique(l.CPT_CODE) && !CleRepartitionAutoCompte(l.CPT_CODE).empty())
    l.ListeAnalytique->Clear();
  // If the generator refuses the change, the display is not refreshed and no analytical split is
  // asked for.
  if (g.ModifierEnregLigne(Index, l) != eeOk) return;
  // Without an automatic key the split has to be keyed by hand for the new amount. The line is
  // then read again from the generator for display, with that split taken into account.
  if (CompteAnalytique(l.CPT_CODE) && CleRepartitionAutoCompte(l.CPT_CODE).empty()) SaisirAnalytique(g, Index, false);
  FVue.AfficherLigne(Index, g.LLignes(Index), false);
}

// M is the third party's debit minus credit, tax included. The entry is searched to its end, so if
// it has several base or VAT lines, the last of each is the one changed.
void TSaisieEcrStandard::RecalculerDepuisTiers(Currency M) {
  TGenererEcriture& g = *FGenererEcriture;
  int32_t b = -1, v = -1;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    const std::string compte = Trim(g.LLignes(i).CPT_CODE);
    if (EstCompteHT(compte)) b = i;
    if (EstCompteTVA445(compte)) v = i;
  }
  if (b < 0 || v < 0 || Trim(g.LLignes(b).TVA_CODE).empty() || !OuiRecalcul()) return;
  const TLigneEcriture base = g.LLignes(b);
  const TDateTime date = base.LE_DATE_TVA != 0 ? base.LE_DATE_TVA : DateDuJour(FAnnee, FMois, std::to_string(base.LE_JOUR));
  std::string deductible, collecte;
  Currency taux;
  if (date != 0) LireComptesTVA(Trim(base.TVA_CODE), deductible, collecte, date, taux);
  // The base is rounded and the VAT taken as the remainder, so the two lines add up to exactly M.
  // For M = 120 at 20%, the base is 100 and the VAT 20, both on the credit side.
  const Currency ht = KELFormater::ArrondiMonnetaire(M.EnDouble() / (1 + taux.EnDouble() / 100));
  ModifierMontantLigne(b, ht);
  ModifierMontantLigne(v, M - ht);
  CalculerTotauxEcriture();
}

// Recomputes the VAT line from base line B, and expects it right after that line; if the next line
// is not a 445 account, nothing is done.
void TSaisieEcrStandard::RecalculerDepuisHT(int32_t B, Currency Base) {
  TGenererEcriture& g = *FGenererEcriture;
  if (!g.IndiceLigneExiste(B + 1) || !EstCompteTVA445(g.LLignes(B + 1).CPT_CODE)) return;
  const int32_t v = B + 1;
  const TLigneEcriture base = g.LLignes(B);
  const TDateTime date = base.LE_DATE_TVA != 0 ? base.LE_DATE_TVA : DateDuJour(FAnnee, FMois, std::to_string(base.LE_JOUR));
  std::string deductible, collecte;
  Currency taux;
  if (date != 0) LireComptesTVA(Trim(base.TVA_CODE), deductible, collecte, date, taux);
  const std::string compte = Trim(CompteTVASelonCompteHT(Trim(base.CPT_CODE), deductible, collecte));
  if (!compte.empty() && CompteExiste(compte)) {
    // The account is corrected before the amount, because ModifierMontantLigne reads the line
    // again from the generator and would otherwise keep the old account.
    TLigneEcriture l = g.LLignes(v);
    if (Trim(l.CPT_CODE) != compte) {
      l.CPT_CODE = compte;
      g.ModifierEnregLigne(v, l);
    }
  }
  // The minus sign puts the VAT on the same side as its base. A base debited by 100 at 20% gives
  // -20, which ModifierMontantLigne writes as a debit of 20.
  const Currency tva = KELFormater::ArrondiMonnetaire(-(Base.EnDouble() * taux.EnDouble() / 100));
  if (tva.Brut() == 0) return;
  ModifierMontantLigne(v, tva);
  CalculerTotauxEcriture();
}

// Entry point after a change to the line last validated. A new third party amount is split into
// base and VAT; a new base amount leads to the VAT alone. With a recognised document, the number
// of lines and the balance are not tested.
void TSaisieEcrStandard::RecalculerTVAApresModification() {
  TGenererEcriture& g = *FGenererEcriture;
  if (!g.IndiceLigneExiste(FNumDerniereVal)) return;
  const TLigneEcriture l = g.LLignes(FNumDerniereVal);
  // Debit minus credit, the sign convention both recalculations expect.
  const Currency m = l.LE_DEB_ORG - l.LE_CRE_ORG;
  const std::string compte = Trim(l.CPT_CODE);
  // A recognised document: the recomputation follows the document, whatever the entry's lines.
  if (TElementFacture* d = FVue.DocumentReconnu(); d && FReconnaissance.Actif) {
    if (!EstCompteTiers(compte)) {
      if (EstCompteHT(compte) && !Trim(l.TVA_CODE).empty() && FVue.TVAAutomatique())
        RecalculerDepuisHT(FNumDerniereVal, m);
      return;
    }
    const auto absolu = [](Currency c) { return c < Currency() ? Currency() - c : c; };
    // The amounts are compared without sign, as the document's total may be on either side. If the
    // user declines the new analysis, the ordinary recalculation is still offered.
    if (d->EcrEquilibre() && absolu(m) == absolu(d->MontantTTC().Montant) && OuiRecalcul()) {
      FVue.RelancerAnalyseDocument();
      return;
    }
    RecalculerDepuisTiers(m);
    return;
  }
  // Without a document, just the plain case is handled: three lines that the change has put out of
  // balance. If 120, 100 and 20 become 240, 100 and 20, the balance of 120 leads to the offer, and
  // accepting it gives 200 and 40.
  if (g.GetNbLignes() != 3 || g.GetSolde().Brut() == 0) return;
  if (EstCompteTiers(compte)) RecalculerDepuisTiers(m);
  else if (EstCompteHT(compte) && !Trim(l.TVA_CODE).empty() && OuiRecalcul()) RecalculerDepuisHT(FNumDerniereVal, m);
}

// ---- Third parties' banks and the payment-mode field ---------------------------------------------------------

void TTiersBanquesSaisie::Charger() {
  // Loads the dossier's third parties and the common ones into one map, told apart by the second
  // part of the key. The LEFT JOIN keeps those without a bank, whose bank fields then read as
  // empty.
  FTiers.clear();
  for (const auto& [base, banque, commun] : {std::tuple<const char*, const char*, bool>{"DB_D_COMPTA", "BANQUE", false},
                                             std::tuple<const char*, const char*, bool>{"DB_C_COMPTA", "BANQUE_TIERS", true}}) {
    std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete(
        base,
        Format("SELECT TIERS.TIER_CODE, TIERS.BQE_CODE, CPT_CODE, BQE_REGL, TIER_REGL FROM TIERS LEFT JOIN %s ON "
               "TIERS.TIER_CODE = %s.TIER_CODE ORDER BY CPT_CODE, TIERS.TIER_CODE ASC",
               banque, banque),
        true));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Trim(q->FieldByName("CPT_CODE").AsString());
      // An account can come back on several rows, for several banks or third parties. The first is
      // kept, which is the lowest TIER_CODE given the sort.
      if (FTiers.count({compte, commun}) != 0) continue;
      TTiers t;
      t.TierCode = q->FieldByName("TIER_CODE").AsInteger();
      if (compte.rfind('F', 0) == 0) {
        // A supplier's mode comes from its bank record, that of the others from the third party
        // record.
        t.Regl = Trim(q->FieldByName("BQE_REGL").AsString());
        if (t.Regl.empty()) t.Regl = "R";
      } else {
        t.Regl = Trim(q->FieldByName("TIER_REGL").AsString());
      }
      // A third party without mode pays as the default one: the line's field is never left empty by it.
      if (t.Regl.empty()) t.Regl = "R";
      FTiers[{compte, commun}] = t;
    }
  }
  // Set last, so that a query that throws leaves the flag as it was.
  FCharge = true;
}

// Loads the map on first use. The key's flag means "common", hence the negation. An unknown
// account gives 0, which MajImagesTiers shows as a third party still to be added.
int32_t TTiersBanquesSaisie::CodeTiers(const std::string& Compte, bool Dossier) {
  if (!FCharge) Charger();
  const auto it = FTiers.find({Trim(Compte), !Dossier});
  return it == FTiers.end() ? 0 : it->second.TierCode;
}

// Looks at the dossier's own third parties and not at the common ones; an unknown account gets
// "R".
std::string TTiersBanquesSaisie::ModeReglement(const std::string& Compte) {
  if (!FCharge) Charger();
  const auto it = FTiers.find({Trim(Compte), false});
  return it == FTiers.end() ? std::string("R") : it->second.Regl;
}

void TSaisieEcrStandard::ChargerTiersBanques() { FTiersBanques.Charger(); }

int32_t TSaisieEcrStandard::CodeTiersDuCompte(const std::string& Compte, bool Dossier) {
  return FTiersBanques.CodeTiers(Compte, Dossier);
}

void TSaisieEcrStandard::MajImagesTiers() {
  // -1 stands for no image. An account that can have third parties gets the dossier's image, and a
  // supplier account the common one too.
  int32_t dossier = -1, commun = -1;
  const bool tresorerie = JournalTrouve() && NatureJournal() == njTresorerie;
  if (!FCompteCourant.empty() && CompteGereTiers(FCompteCourant, tresorerie)) {
    auto image = [this](bool Dossier) {
      return CodeTiersDuCompte(FCompteCourant, Dossier) > 0 ? ImageTiersExistant : ImageAjouterTiers;
    };
    dossier = image(true);
    if (FCompteCourant.rfind('F', 0) == 0) commun = image(false);
  }
  FVue.AfficherImagesTiers(dossier, commun);
}

void TSaisieEcrStandard::OuvrirFicheTiers(bool Dossier) {
  // With an empty account field the card opens on the current account, and the label is dropped
  // because it does not go with that account.
  std::string compte = Trim(FVue.Texte(zseCompte));
  std::string libelle = FVue.Texte(zseLibelle);
  if (compte.empty()) {
    compte = FCompteCourant;
    libelle.clear();
  }
  if (compte.empty()) return;
  // In a treasury journal a fee account counts as a third party's, as for the menu's images.
  const bool tresorerie = Dossier && JournalTrouve() && NatureJournal() == njTresorerie;
  OuvrirTiersCompte(compte, libelle, -1, tresorerie, Dossier);
  // The card may have made or changed the third party: its payment mode and the menu's images follow.
  ChargerTiersBanques();
  MajImagesTiers();
}

std::string TSaisieEcrStandard::ModeReglementTiers(const std::string& Compte) {
  return FTiersBanques.ModeReglement(Compte);
}

// Three sources in turn: for a customer, the ModeReglementClientDossiers function if it is set and
// the dossier's option is on; for a supplier whose mode is "R", the mode of the dossier's bank;
// otherwise the third party's own mode. A supplier unknown to the map also takes the bank's mode,
// as ModeReglement answers "R" for it.
std::string TSaisieEcrStandard::ModeReglementPropose(const std::string& Compte) {
  const std::string compte = Trim(Compte);
  if (compte.rfind('C', 0) == 0 && ModeReglementClientDossiers && BooleenParametreDossier("PAR_REL_DOSSIER"))
    return std::string(1, ModeReglementClientDossiers(compte));
  const std::string mode = ModeReglementTiers(compte);
  if (compte.rfind('F', 0) == 0 && mode == "R") return std::string(1, DataModuleBDDCompta().ModeReglBqDossier());
  return mode;
}

bool TSaisieEcrStandard::SortieReglement() {
  if (Trim(FVue.Texte(zseCompte)).empty()) return true;
  const std::string r = Trim(FVue.Texte(zseReglement));
  // The first character decides, in capitals: "V" passes, "v" and an empty field are refused. A
  // line without account is not checked at all.
  if (!r.empty() && std::string("ABCELNOPRTVX").find(r[0]) != std::string::npos) return true;
  AvertirAide("Mode de réglement incorrect !");
  FVue.Focaliser(zseReglement);
  return false;
}

// Entering from elsewhere while the rate field is active sends the focus there first; DepuisTaux
// lets the user come on from that field without being sent back.
void TSaisieEcrStandard::EntreeReglement(bool DepuisTaux, bool TauxActif) {
  if (!DepuisTaux && TauxActif) {
    FVue.Focaliser(zseTaux);
    return;
  }
  const Currency debit = FVue.Montant(zseDebit), credit = FVue.Montant(zseCredit);
  // Continues only with a credit, or with both a day and a debit. EntreeMontant then works on the
  // side that holds the amount, the debit if both are filled.
  if (credit.Brut() == 0 && (Trim(FVue.Texte(zseJour)).empty() || debit.Brut() == 0)) return;
  EntreeMontant(debit.Brut() != 0 ? zseDebit : zseCredit, false);
}

}  // namespace kel
