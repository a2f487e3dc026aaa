/*
 * Shows the loans in a grid and runs the user's actions on them. The constructor hands the shared
 * list a table of texts, columns and loan functions, then adds this list's own buttons and print
 * menu. ChargerContrats fills FLignes, from which the cells, the button states and the annual-file
 * item are all worked out, so an action that changes loans ends with Rafraichir. Generer and
 * Rapprocher both build a TGenerationEmprunt on an entry choice and a generator, and go on only
 * when its Demarrer accepts.
 */
#include "yearend/loans/qt/F_AsListeEmprunt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/KELListes.h"
#include "yearend/loans/ChoixEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsEmprunt.h"
#include "yearend/loans/qt/F_AsEmpruntModifierNumero.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "yearend/loans/qt/F_EditionAsEmpruntTableauAmortissement.h"
#include "yearend/loans/qt/ListeFicheContrat.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"
#include "yearend/loans/qt/F_AsEmpruntSelectionPeriode.h"
#include "yearend/loans/EtatsEmprunt.h"
#include "reports/ui/U_EditionTableau.h"
#include "dossier/context/Monnaies.h"
#include "yearend/loans/qt/F_AsSuspensLotEmprunt.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"

namespace kel {

namespace {

QString QListe(const std::string& S) { return QString::fromStdString(S); }

std::string Montant(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

}  // namespace

// The braces fill TDescriptionListeContrats by position, and many neighbouring fields are const
// char*, so two swapped texts would still compile. The ten headings must follow TColonne, whose
// NbColonnes is 10; the last one is blank, for the tick column. The two null pointers at the end
// mean that no error is raised when the new number is not found after a renumbering or a copy.
TFormAsListeEmprunt::TFormAsListeEmprunt(QWidget* Parent)
    : TFormAsListeContratsDe({"FormAsListeEmprunt",
                              {QString::fromUtf8("N° du contrat"), QString::fromUtf8("Cpt. comptable"), QString::fromUtf8("Prêteur"),
                               "Objet", "G.", "DA", QString::fromUtf8("Capital dû"), "Solde cpt.", QString::fromUtf8("Écart"), ""},
                              {colReste, colSolde, colEcart},
                              "&Ajouter un emprunt...",
                              "&Modifier un emprunt...",
                              "&Supprimer emprunt ...",
                              "Modifier le numéro de contrat...",
                              "Dupliquer cet emprunt...",
                              "Emprunt",
                              "Cet emprunt existe déjà!",
                              "AttenteModifierNumero",
                              "AttenteModifierNumero",
                              EmpruntExiste,
                              BasculerCocheEmprunt,
                              ModifierNumeroEmprunt,
                              DupliquerEmprunt,
                              nullptr,
                              nullptr},
                             Parent) {
  setWindowTitle("Liste des emprunts");
  // The text given here is only a start: ActualiserDossierAnnuel sets both text and state from the
  // current loan.
  ActionDossierAnnuel = PopupMenuGrille->addAction(QString::fromUtf8("Ajouter au dossier annuel"));
  connect(ActionDossierAnnuel, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      // The number is held as a string of its own because Rafraichir replaces the rows. It is
      // empty when no loan is current, and nothing is then switched.
      const std::string numero = NumeroCourant();
      if (numero.empty()) return;
      BasculerDossierAnnuelEmprunt(numero);
      Rafraichir();
    });
  });
  BitBtnSelectionner = BoutonListe("BitBtnSelectionner", "Sé&lectionner");
  BitBtnParametres = BoutonListe("BitBtnParametres", "&Paramètres...");
  BitBtnSupprEcr = BoutonListe("BitBtnSupprEcr", "S&uppr Ecr.");
  CreerBoutonsGeneration();
  BitBtnEditions = BoutonListe("BitBtnEditions", "&Editions");
  MenuEditions = new QMenu(BitBtnEditions);
  // The items in the menu's order; ActionsEtats keeps the statements' in the order of TEtatEmprunt.
  ActionsEtats.assign(eeCaracteristique + 1, nullptr);
  // Adds one statement to the menu, where the order of the calls below is the order shown. The
  // click handler keeps its own copy of the number, as this helper is gone once the constructor
  // returns. A statement whose value lies beyond eeCaracteristique still gets a working item but
  // no place in ActionsEtats, and a place no call fills stays null, so test an entry before using
  // it.
  const auto etat = [this](const char* Texte, TEtatEmprunt Etat) {
    QAction* a = MenuEditions->addAction(QString::fromUtf8(Texte));
    const int e = Etat;
    connect(a, &QAction::triggered, this, [this, e] { ExecuterActionFenetre([this, e] { ImprimerEtat(e); }); });
    if (e < static_cast<int>(ActionsEtats.size())) ActionsEtats[static_cast<size_t>(e)] = a;
  };
  etat("Etat des garanties", eeEtatGarantie);
  etat("Couru non échu (terme échu)", eeCouruNonEchu);
  etat("Charges constatées d'avance (terme à échoir)", eeCCA);
  etat("Non couru non échu", eeNonCouruNonEchu);
  etat("Mouvements de l'exercice", eeMouvementExercice);
  etat("Etat des échéances des emprunts", eeEtatEcheance);
  etat("Justification des intérêts des emprunts", eeJustificationInterets);
  etat("Justification des assurances sur emprunts", eeJustificationAssurance);
  etat("Justification des commissions sur emprunts", eeJustificationCommission);
  // These two do not print through ImprimerEtat, so they are added by hand between the statements
  // and kept in pointers of their own.
  ActionEtatPrevisionnel = MenuEditions->addAction(QString::fromUtf8("Etat prévisionnel des emprunts"));
  ActionRecapB4 = MenuEditions->addAction(QString::fromUtf8("Récapitulatif B4 (intérêts et capital)"));
  connect(ActionEtatPrevisionnel, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ImprimerEtatPrevisionnel(); }); });
  connect(ActionRecapB4, &QAction::triggered, this, [] {
    ExecuterActionFenetre([] {
      if (ControlerEmpruntsHorsPeriode()) ApercuRecapitulatifB4();
    });
  });
  etat("Liste des emprunts (sans les comptes)", eeListeEmprunt);
  etat("Liste des emprunts (avec les comptes)", eeListeEmpruntAvecCompte);
  etat("Caractéristiques des emprunts", eeCaracteristique);
  etat("Déblocages multiples", eeDeblocageMultiple);
  etat("Remboursements anticipés", eeRemboursementAnticipe);
  etat("Suspensions d'échéances", eeSuspensEcheance);
  ActionTableauAmortissement = MenuEditions->addAction(QString::fromUtf8("Tableau d'amortissement"));
  // With a menu set, Qt opens it when the button is pressed, so BitBtnEditions needs no click
  // handler.
  BitBtnEditions->setMenu(MenuEditions);
  connect(ActionTableauAmortissement, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ImprimerTableauAmortissement(); }); });
  BitBtnSuspensionLot = BoutonListe("BitBtnSuspensionLot", "Suspension en lot");
  BitBtnFermer = BoutonListe("BitBtnFermer", "&Fermer");
  // ActualiserBoutons does not switch this button with the rows, so the empty list is caught here
  // with a warning. After the dialog the rows are loaded again whether the user validated or
  // closed it.
  SurClic(BitBtnSuspensionLot, [this] {
    if (FLignes.empty()) {
      KelMessageDlg::Afficher("Suspension impossible ! Aucun emprunt n'est présent sur ce dossier !", mtWarning, mbOKSeul);
      return;
    }
    TFormAsSuspensLotEmprunt s(this);
    s.AfficherFeuille();
    Rafraichir();
  });
  SurClic(BitBtnSelectionner, [this] { BasculerSelection(); });
  SurClic(BitBtnParametres, [this] {
    TFormAsEmpruntParamCompte p(this);
    p.ShowModal();
    Rafraichir();
  });
  SurClic(BitBtnSupprEcr, [this] {
    SupprimerEcrituresEmprunt();
    ActualiserBoutons();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnSelectionner, BitBtnParametres, BitBtnSupprEcr,
                         BitBtnSuspensionLot, BitBtnEditions, BitBtnCreer, BitBtnRapprochement})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QHBoxLayout(this);
  l->addWidget(DBGridListe, 1);
  l->addLayout(boutons);
  resize(980, 520);
  // On closing, the deletion of the entries is offered only when no loan is left and loan entries
  // still exist. The query's bool is left untouched, so answering no keeps the entries without
  // holding the window open.
  OnCloseQuery = [](TKELFormAbstraite&, bool&) {
    ExecuterActionFenetre([] {
      if (!EmpruntsExistent() && EcrituresEmpruntExistent() &&
          KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer ses écritures comptables ?",
                                  mtConfirmation, mbYesNo) == mrYes)
        SupprimerEcrituresEmprunt();
    });
  };
  // Comes last, once the widgets, the layout and the close query are in place.
  ApresCreation();
}

// When VerifierParametresRevision refuses, the method returns before anything is loaded or shown.
// Otherwise the revision date completes the title set by the constructor, and the rows are loaded
// before the modal loop starts.
void TFormAsListeEmprunt::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  setWindowTitle(QListe("Liste des emprunts au " + DateToStr(DateRevision())));
  Rafraichir();
  ExecuterModal(*this);
}

// FLignes is replaced as a whole while Executer runs the handler. A reference obtained earlier
// from NumeroContrat points into the old rows and must not be kept across a reload.
void TFormAsListeEmprunt::ChargerContrats() {
  TAttente attente("AttenteChargementListe");
  attente.SetTexte("Chargement de la liste des emprunts");
  attente.SurTraitement = [this](TAttente*) { FLignes = ChargerListeEmprunts(); };
  attente.Executer();
}

// The cells must come in the order of TColonne. A document is linked from DaaId 0 upwards: 0 shows
// "G", -1 leaves the cell blank. Ligne is not checked and must be below NombreContrats().
std::vector<std::string> TFormAsListeEmprunt::CellulesContrat(int Ligne) const {
  const TLigneListeEmprunt& e = FLignes[static_cast<size_t>(Ligne)];
  return {e.Numero,         e.Compte,        e.NomPret,        e.Objet, e.DaaId >= 0 ? "G" : "", e.InclusDA ? "DA" : "",
          Montant(e.Reste), Montant(e.Solde), Montant(e.Ecart), e.Cocher ? "X" : ""};
}

// Also run by TBoutonsEnFin when a generation ends. The deletion of entries depends on the entries
// alone and not on the rows, as entries can outlive the last loan. Generation needs at least one
// ticked row, so an empty list gives false for both values passed to ActiverBoutons.
void TFormAsListeEmprunt::ActualiserBoutons() {
  const bool lignes = !FLignes.empty();
  for (QPushButton* b : {BitBtnSelectionner, BitBtnEditions}) b->setEnabled(lignes);
  ActualiserDossierAnnuel();
  BitBtnSupprEcr->setEnabled(EcrituresEmpruntExistent());
  ActiverBoutons(lignes, std::any_of(FLignes.begin(), FLignes.end(), [](const TLigneListeEmprunt& l) { return l.Cocher; }));
}

// currentRow() is -1 when no cell is current, and the row is also checked against FLignes, so the
// pointer is null instead of reading outside the rows. With no loan the item is disabled and reads
// "Ajouter"; with DaaId 12 and InclusDA true it is enabled and reads "Retirer". It runs again just
// before the pop-up opens, to match the row current at that moment.
void TFormAsListeEmprunt::ActualiserDossierAnnuel() {
  const int r = DBGridListe->currentRow();
  const TLigneListeEmprunt* l = r >= 0 && r < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(r)] : nullptr;
  ActionDossierAnnuel->setEnabled(l != nullptr && l->DaaId >= 0);
  ActionDossierAnnuel->setText(QString::fromUtf8(l != nullptr && l->InclusDA ? "Retirer du dossier annuel" : "Ajouter au dossier annuel"));
}

std::string TFormAsListeEmprunt::SaisirContrat(const std::string& Numero) {
  TFormAsEmprunt f(this);
  return f.AfficherFeuille(Numero);
}

// Without a current loan nothing is asked. Any answer other than yes leaves the loan as it is.
void TFormAsListeEmprunt::Supprimer() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'ensemble des données de cet emprunt ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  SupprimerEmprunt(numero);
  Rafraichir();
}

// The form's own choice and the generator are shared: run works on the same two objects that
// TransfererEcritures then shows, previews and transfers.
void TFormAsListeEmprunt::Generer() {
  TFormAsChoixEcriture choix("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR", this);
  TGenererEcritureAssistant gen;
  PreparerGenerateur(gen, "Emprunts");
  TGenerationEmprunt run(choix.Choix, gen);
  // Declared after the form, the generator and the run, so it is destroyed before them: the
  // buttons are updated on each way out, the refusal by Demarrer and an exception included.
  const TBoutonsEnFin fin{*this};
  if (!run.Demarrer(true)) return;
  choix.Choix.CocheInclureNP1 = false;
  choix.GroupBoxFinAnnee->setTitle(QString::fromUtf8("Ecriture de courus non échus et CCA"));
  choix.GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  // The run is captured by reference, which holds because TransfererEcritures returns before run
  // goes out of scope. Neither a count of replaced entries nor a warning text is given, so a
  // confirmed choice that leaves nothing pending ends without that warning.
  TransfererEcritures(choix, gen, "REMP", [&run](TAttente* A) { run.SupprimerEcrituresRemplacees(A); });
}

// The statement arrives as the int kept by its menu item and is turned back into TEtatEmprunt
// here. The check comes first, so a refusal leaves the bounds unread and prints nothing.
void TFormAsListeEmprunt::ImprimerEtat(int Etat) {
  if (!ControlerEmpruntsHorsPeriode()) return;
  std::string debut, fin;
  BornesEmprunts(debut, fin);
  ImprimerEtatEmprunt(this, static_cast<TEtatEmprunt>(Etat), debut, fin);
}

// Three things can stop the print: the check, a period dialog not confirmed, and a table without
// lines, which gets a message instead of an empty preview. The lines are tested before the table
// is moved into the preview form, since it must not be read afterwards.
void TFormAsListeEmprunt::ImprimerEtatPrevisionnel() {
  if (!ControlerEmpruntsHorsPeriode()) return;
  TFormAsEmpruntSelectionPeriode periodes(this);
  if (periodes.ShowModal() != mrOk) return;
  std::string debut, fin;
  BornesEmprunts(debut, fin);
  TEditionTableau e = EtatPrevisionnelEmprunts(debut, fin, periodes.TabPeriode());
  if (e.Lignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return;
  }
  TFicheEditionTableau f(this);
  f.FctCode = "REMP";
  f.Preparer(std::move(e));
  f.PrevisualiserModal();
}

void TFormAsListeEmprunt::ImprimerTableauAmortissement() {
  if (!ControlerEmpruntsHorsPeriode()) return;
  ImprimerTableauxAmortissement(this, std::nullopt);
}

// Unlike Generer, this uses a bare TChoixEcriture with no form, so the user is not asked to choose
// entries. Its first name also differs from Generer's, while the second, "EMPRUNT_PARAM_ECR", is
// the same.
void TFormAsListeEmprunt::Rapprocher() {
  TChoixEcriture choix("TMP_EMPRUNT_RAPPROCHEMENT", "EMPRUNT_PARAM_ECR");
  TGenererEcritureAssistant gen;
  PreparerGenerateur(gen, "");
  gen.SetTitreRapprochement("Rapprochement comptabilité/emprunts");
  TGenerationEmprunt run(choix, gen);
  if (!run.Demarrer(true)) return;
  // The entries must be pending before gen.Rapprocher compares them with the books. The three
  // drawdown lists are passed by address and live until that call returns.
  choix.GenererPourRapprochement();
  TCleValeur n, nmx, np1;
  CalculerDeblocagesBalance(n, nmx, np1);
  gen.SetFctCode("REMP");
  gen.Rapprocher(nroEcriture, &n, &nmx, &np1, static_cast<TCodeORI>(0));
}

// Gives the object column the width the other columns leave, less 76 pixels, and never under 60.
// With a viewport of 800 and other columns totalling 600 it gets 124; with 700 the rest would be
// 24, so it gets 60. It is worked out on a resize of the window, not when the user drags a column.
void TFormAsListeEmprunt::resizeEvent(QResizeEvent* Event) {
  TFormAsListeContratsDe::resizeEvent(Event);
  int autres = 0;
  for (int k = 0; k < NbColonnes; ++k)
    if (k != colObjet) autres += DBGridListe->columnWidth(k);
  DBGridListe->setColumnWidth(colObjet, std::max(60, DBGridListe->viewport()->width() - autres - 16 - 60));
}

// The list can be a local variable because AfficherFeuille is modal and returns only once it is
// closed. With no active window the parent is null and the list opens as a window of its own.
void OuvrirListeEmprunts() {
  TFormAsListeEmprunt liste(QApplication::activeWindow());
  liste.AfficherFeuille();
}

// The parameter Montant hides the formatting function of the same name inside this body.
void SaisirEmpruntPrerempli(const std::string& Compte, const std::string& Libelle, TDateTime Date, Currency Montant) {
  TFormAsEmprunt f(QApplication::activeWindow());
  SaisirContratPrerempli(f, Compte, Libelle, Date, Montant);
}

}  // namespace kel
