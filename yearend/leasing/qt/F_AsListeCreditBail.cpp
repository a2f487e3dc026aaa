/*
 * Shows the contracts of one financing type and sends each button and menu entry to the leasing
 * function that does the work. The type received by the constructor stays in FTypeFinancement and
 * goes along with the loading, printing and entry calls, so one class serves both leasing kinds.
 * The base template owns the rows (FLignes) and the common buttons; the overrides here give it the
 * rows, the cell texts, the button states and the contract form. Rafraichir follows showing the
 * window, toggling the finished-contracts box and deleting a contract. Generation and
 * reconciliation each build their own choice, generator and run objects, which last for that one
 * call.
 */
#include "yearend/leasing/qt/F_AsListeCreditBail.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/loans/ChoixEcriture.h"
#include "yearend/periodic/qt/F_EditionAsControleChargeExterne.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "dossier/context/Monnaies.h"

namespace kel {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// A zero date means no date: the cell stays empty instead of showing the calendar day that zero
// would convert to.
std::string Date(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }

// Case ignored, UTF-8 kept: the comparison is made on Qt's folding.
bool CommencePar(const std::string& Texte, const std::string& Debut) {
  // An empty Debut matches any text, so clearing the search box brings Rechercher back to the
  // first row.
  return Q(Texte).startsWith(Q(Debut), Qt::CaseInsensitive);
}

}  // namespace

// The braces fill the base's description of the window: headings, captions, messages and the four
// functions that test, tick, renumber and copy a contract. The eight headings must stay in the
// order of TColonne, which CellulesContrat follows too; moving one alone would put values under
// the wrong title. The type changes the sixth heading and the three captions for adding, changing
// and deleting.
TFormAsListeCreditBail::TFormAsListeCreditBail(TTypeFinancement TypeFinancement, QWidget* Parent)
    : TFormAsListeContratsDe({"FormAsListeCreditBail",
                              {QString::fromUtf8("N° du contrat"), QString::fromUtf8("Cpt. comptable"), "Organisme", "Objet",
                               QString::fromUtf8("Date org."),
                               QString::fromUtf8(TypeFinancement == tfLocationFinanciere ? "Date fin" : "Date rach."), "G.", ""},
                              {},
                              TypeFinancement == tfLocationFinanciere ? "&Ajouter locations..." : "&Ajouter crédit-bail...",
                              TypeFinancement == tfLocationFinanciere ? "&Modifier locations..." : "&Modifier crédit-bail...",
                              TypeFinancement == tfLocationFinanciere ? "&Supprimer locations..." : "&Supprimer crédit-bail...",
                              "Modifier le numéro de contrat",
                              "Dupliquer le crédit bail",
                              "CreditBail",
                              "Ce numero existe déjà!",
                              "AttenteModifier",
                              "AttenteDupliquer",
                              CreditBailExiste,
                              BasculerCocheCreditBail,
                              ModifierNumeroCreditBail,
                              DupliquerCreditBail,
                              "Impossible de trouver le numéro du bien !",
                              "Impossible de trouver le bien !"},
                             Parent),
      FTypeFinancement(TypeFinancement) {
  BitBtnCocher = BoutonListe("BitBtnCocher", "Sé&lection");
  BitBtnParametre = BoutonListe("BitBtnParametre", "&Paramètres...");
  BitBtnSupprimerEcriture = BoutonListe("BitBtnSupprimerEcriture", "S&uppr. écr.");
  // BitBtnCreer and BitBtnRapprochement are members of the base; they have to exist before the
  // layout loop below places them.
  CreerBoutonsGeneration();
  BitBtnFermer = BoutonListe("BitBtnFermer", "&Fermer");
  CBoutonListeEdition = BoutonListe("CBoutonListeEdition", "&Edition");
  MenuEdition = new QMenu(CBoutonListeEdition);
  ActionCaracteristiques = MenuEdition->addAction(QString::fromUtf8("Caractéristiques"));
  ActionEcheanciers = MenuEdition->addAction(QString::fromUtf8("Echéanciers"));
  MenuItemListeCreditBail = MenuEdition->addMenu(
      QString::fromUtf8(TypeFinancement == tfLocationFinanciere ? "Liste des locations financières" : "Liste des crédits-bails"));
  ActionListeTous = MenuItemListeCreditBail->addAction("Liste des crédits bails (tous)");
  ActionListeSelection = MenuItemListeCreditBail->addAction(QString::fromUtf8("Liste des crédits bails (sélectionnés)"));
  ActionAmortFinancier = MenuEdition->addAction("Tableau d'amortissements financiers");
  ActionComparaison = MenuEdition->addAction("Comparaison loyers / retraitements financiers");
  // The schedule and the financial table go through ImprimerAvecChoix because they alone depend on
  // a currency and a sub-total; the other prints start directly.
  connect(ActionEcheanciers, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ImprimerAvecChoix(ecbEcheancier); }); });
  connect(ActionAmortFinancier, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ImprimerAvecChoix(ecbAmortFinancier); }); });
  ActionChargesConstatees = MenuEdition->addAction(QString::fromUtf8("Charges Constatées par avance"));
  ActionJustification = MenuEdition->addAction("Justification des comptes de charges");
  ActionRedevances = MenuEdition->addAction(QString::fromUtf8("Redevances à payer"));
  ActionControleChargesExternes = MenuEdition->addAction(QString::fromUtf8("Contrôle des charges externes"));
  // This control has its own print form, local to the click. It carries the same function code as
  // the entries generated and reconciled by this window.
  connect(ActionControleChargesExternes, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      TFormEditionAsControleChargeExterne e(this);
      e.FctCode = "RCRB";
      e.Previsualiser();
    });
  });
  CBoutonListeEdition->setMenu(MenuEdition);
  // Each tuple gives an action, the print it starts and whether only ticked contracts are wanted.
  // The two list actions share ecbListe and differ by the last value alone: "tous" passes false,
  // "sélectionnés" passes true. The lambda captures etat and selection by value, since the tuples
  // are gone when the user clicks.
  for (auto [action, etat, selection] : {std::tuple{ActionCaracteristiques, ecbCaracteristique, false},
                                         std::tuple{ActionListeTous, ecbListe, false},
                                         std::tuple{ActionListeSelection, ecbListe, true},
                                         std::tuple{ActionComparaison, ecbCompLoyerRetraitFin, false},
                                         std::tuple{ActionChargesConstatees, ecbChargeConstAvance, false},
                                         std::tuple{ActionJustification, ecbJustifCompteCharge, false},
                                         std::tuple{ActionRedevances, ecbRedevanceAPayer, false}})
    connect(action, &QAction::triggered, this, [this, etat, selection] {
      ExecuterActionFenetre([this, etat, selection] { ImprimerEtatCreditBail(this, etat, FTypeFinancement, selection); });
    });
  SurClic(BitBtnCocher, [this] { BasculerSelection(); });
  SurClic(BitBtnParametre, [this] { TFormAsCreditBailParamCompte::AfficherFeuille(FTypeFinancement); });
  // The buttons are refreshed only when the deletion returns true. The rows are not reloaded.
  SurClic(BitBtnSupprimerEcriture, [this] {
    if (SupprimerEcrituresCreditBail(FTypeFinancement)) ActualiserBoutons();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  CheckBoxTermine = new QCheckBox(QString::fromUtf8("Masquer les contrats terminés"), this);
  CheckBoxTermine->setObjectName("CheckBoxTermine");
  connect(CheckBoxTermine, &QCheckBox::toggled, this, [this] { ExecuterActionFenetre([this] { Rafraichir(); }); });
  auto* recherche = new QGroupBox("Rechercher", this);
  recherche->setObjectName("RadioGroupRechercher");
  RadioNumero = new QRadioButton(QString::fromUtf8("N° du contrat"), recherche);
  RadioOrganisme = new QRadioButton("Organisme", recherche);
  RadioObjet = new QRadioButton("Objet", recherche);
  // Checked before the signals are connected, so no search runs while the window is being built.
  RadioNumero->setChecked(true);
  EditRechercher = new QLineEdit(recherche);
  EditRechercher->setObjectName("EditRechercher");
  auto* lr = new QHBoxLayout(recherche);
  for (QRadioButton* r : {RadioNumero, RadioOrganisme, RadioObjet}) {
    lr->addWidget(r);
    // Changing the choice emits toggled twice, once for the button left and once for the button
    // taken. Going from the number to "Organisme" thus calls this with false and then true or the
    // reverse; testing Coche makes a single search of it.
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) Rechercher();
    });
  }
  lr->addWidget(EditRechercher, 1);
  connect(EditRechercher, &QLineEdit::textChanged, this, [this] { Rechercher(); });

  auto* boutons = new QVBoxLayout;
  // The order of this array is the order on screen. The stretch after it pushes BitBtnFermer to
  // the bottom of the column.
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnCocher, BitBtnParametre, BitBtnSupprimerEcriture, BitBtnCreer,
                         CBoutonListeEdition, BitBtnRapprochement})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(DBGridListe, 1);
  auto* bas = new QHBoxLayout;
  bas->addWidget(recherche, 1);
  bas->addWidget(CheckBoxTermine);
  gauche->addLayout(bas);
  auto* l = new QHBoxLayout(this);
  l->addLayout(gauche, 1);
  l->addLayout(boutons);
  resize(980, 520);
  // Offers to delete entries left behind by a type that has no contract any more. The list is
  // loaded afresh with false, so finished contracts count even when the box hides them: an empty
  // grid alone does not bring the question. The bool reference is left untouched, so neither
  // answer holds the window open from here.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    ExecuterActionFenetre([this] {
      if (ChargerListeCreditBail(FTypeFinancement, false).empty() && EcrituresCreditBailExistent(FTypeFinancement) &&
          KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer ses écritures "
                                  "comptables ?",
                                  mtConfirmation, mbYesNo) == mrYes)
        SupprimerEcrituresCreditBail(FTypeFinancement);
    });
  };
  // Comes last, when the widgets and layouts above are all in place.
  ApresCreation();
}

void TFormAsListeCreditBail::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

// The title is rebuilt at each showing because it contains the revision date, read at that moment.
void TFormAsListeCreditBail::showEvent(QShowEvent* Event) {
  TFormAsListeContratsDe::showEvent(Event);
  const bool locFi = FTypeFinancement == tfLocationFinanciere;
  setWindowTitle(Q((locFi ? "Liste des locations financières au " : "Liste des crédits-bails au ") +
                   DateToStr(DateRevision())));
  {
    // Unticking the box would emit toggled and load the list once there and again just below; with
    // the signal blocked, one load is made.
    const QSignalBlocker bloque(CheckBoxTermine);
    CheckBoxTermine->setChecked(false);
  }
  Rafraichir();
}

void TFormAsListeCreditBail::ChargerContrats() {
  FLignes = ChargerListeCreditBail(FTypeFinancement, CheckBoxTermine->isChecked());
}

// Gives the cells in the order of TColonne. Ligne must be a valid index of FLignes. A DaaId of 0
// is a real value and shows "G"; only a negative one, such as -1, leaves the cell empty.
std::vector<std::string> TFormAsListeCreditBail::CellulesContrat(int Ligne) const {
  const TLigneListeCreditBail& c = FLignes[static_cast<size_t>(Ligne)];
  return {c.Numero, c.Compte, c.Organisme, c.Objet, Date(c.DateOrg), Date(c.DateRachat), c.DaaId >= 0 ? "G" : "", c.Cocher ? "X" : ""};
}

void TFormAsListeCreditBail::ActualiserBoutons() {
  const bool lignes = !FLignes.empty();
  for (QPushButton* b : {BitBtnCocher, CBoutonListeEdition}) b->setEnabled(lignes);
  // Asked of the type's entries and not of the rows: entries can outlive the last contract, and
  // the button must then still be usable.
  BitBtnSupprimerEcriture->setEnabled(EcrituresCreditBailExistent(FTypeFinancement));
  // The ticked contracts are counted for the type, not in FLignes, which may be without the
  // finished ones.
  ActiverBoutons(lignes, CompterCreditBailCoches(FTypeFinancement) > 0);
  // The search goes back to the contract number.
  const QSignalBlocker bloque(RadioNumero);
  // Only RadioNumero is silenced. The button it replaces still emits toggled(false), which the
  // handler ignores, so no search runs and the current row stays where it is.
  RadioNumero->setChecked(true);
}

void TFormAsListeCreditBail::resizeEvent(QResizeEvent* Event) {
  TFormAsListeContratsDe::resizeEvent(Event);
  // The width the other columns leave goes a third to the contract number, the rest to the object.
  int autres = 0;
  for (int k : {colCompte, colOrganisme, colDateOrg, colDateRachat, colDocument, colCoche}) autres += DBGridListe->columnWidth(k);
  // The fixed 41 pixels are kept back from the viewport. With 900 of viewport and 400 for the
  // other columns, 459 remain; a window too narrow gives 0 and not a negative width.
  const int libre = std::max(0, DBGridListe->viewport()->width() - autres - 41);
  DBGridListe->setColumnWidth(colNumero, std::max(40, libre / 3));
  // Subtracting libre / 3 instead of taking two thirds loses no pixel to rounding: 460 gives 153
  // and 307. Each column keeps at least 40, so in a very narrow window the columns may exceed the
  // viewport.
  DBGridListe->setColumnWidth(colObjet, std::max(40, libre - libre / 3));
}

// Scans the rows from the top and stops at the first match; without a match the current row does
// not move. The index in FLignes is used as the grid row, so both must stay in the same order.
void TFormAsListeCreditBail::Rechercher() {
  const std::string texte = EditRechercher->text().toStdString();
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneListeCreditBail& c = FLignes[static_cast<size_t>(r)];
    const std::string& valeur = RadioOrganisme->isChecked() ? c.Organisme : RadioObjet->isChecked() ? c.Objet : c.Numero;
    if (CommencePar(valeur, texte)) {
      DBGridListe->setCurrentCell(r, 0);
      return;
    }
  }
}

// The form receives the state of the box before it opens, and the contract number it returns is
// handed to the base unchanged.
std::string TFormAsListeCreditBail::SaisirContrat(const std::string& Numero) {
  TFormAsCreditBail f(FTypeFinancement, this);
  f.MasquerTermines = CheckBoxTermine->isChecked();
  return f.AfficherFeuille(Numero);
}

void TFormAsListeCreditBail::Supprimer() {
  // Without a current contract there is nothing to delete, and no question is asked.
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  const char* question = FTypeFinancement == tfLocationFinanciere
                             ? "Etes-vous sûr de vouloir supprimer l'ensemble des données de cette location financière ?"
                             : "Etes-vous sûr de vouloir supprimer l'ensemble des données de ce crédit-bail ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  TAttente attente("AttenteSupprimer");
  attente.SetTexte("Traitement en cours...");
  // numero is captured by reference, so it must stay alive until Executer returns.
  attente.SurTraitement = [&numero](TAttente*) { SupprimerCreditBail(numero); };
  attente.Executer();
  Rafraichir();
}

// Declaration order matters: run is built on choix.Choix and gen, so it must be destroyed before
// them. fin is declared after them and before Demarrer, so its destructor runs first, on the early
// return as well, while the other objects still exist.
void TFormAsListeCreditBail::Generer() {
  const bool locFi = FTypeFinancement == tfLocationFinanciere;
  TFormAsChoixEcriture choix(TableChoixCreditBail(FTypeFinancement), TableJournalCreditBail(FTypeFinancement), this);
  TGenererEcritureAssistant gen;
  PreparerGenerateur(gen, locFi ? "Locations financières" : "Crédits-bails");
  TGenerationCreditBail run(choix.Choix, gen, FTypeFinancement);
  const TBoutonsEnFin fin{*this};
  if (!run.Demarrer()) return;
  choix.GroupBoxFinAnnee->setTitle(QString::fromUtf8("Charges constatées d'avance et à payer"));
  choix.GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  // The count of replaced entries is passed as a function so that it is read when needed, not at
  // this point. Both lambdas refer to run, which outlives the call.
  TransfererEcritures(
      choix, gen, "RCRB", [&run](TAttente* A) { run.SupprimerEcrituresRemplacees(A); },
      [&run] { return static_cast<int>(run.ListeEntierEcrParRefCreer.size()); }, "Il n'y a pas d'écritures à générer !");
}

void TFormAsListeCreditBail::Rapprocher() {
  const bool locFi = FTypeFinancement == tfLocationFinanciere;
  TChoixEcriture choix(TableChoixCreditBail(FTypeFinancement), TableJournalCreditBail(FTypeFinancement));
  TGenererEcritureAssistant gen;
  PreparerGenerateur(gen, locFi ? "Locations financières" : "Crédits-bails");
  gen.SetTitreRapprochement(locFi ? "Rapprochement comptabilité/locations financières"
                                  : "Rapprochement comptabilité/crédits-bails");
  TGenerationCreditBail run(choix, gen, FTypeFinancement);
  run.Preparer();
  choix.GenererPourRapprochement();
  gen.SetFctCode("RCRB");
  gen.Rapprocher(nroEcriture, coImmobilisation);
}

// Etat must hold a TEtatCreditBail value, as it is cast back without a check. The choice opens on
// the dossier's currency; leaving it other than by OK prints nothing. The print covers the type's
// contracts, ticked or not.
void TFormAsListeCreditBail::ImprimerAvecChoix(int Etat) {
  TFormAsEmpruntSelectEdition choix(this);
  choix.SetMonnaie(MonnaieDossier());
  if (choix.ShowModal() != mrOk) return;
  ImprimerEtatCreditBail(this, static_cast<TEtatCreditBail>(Etat), FTypeFinancement, false, choix.Monnaie(),
                         choix.SousTotal());
}

void OuvrirListeCreditBail(TTypeFinancement TypeFinancement) {
  // The window lives on the stack for the length of the modal run. activeWindow can be null, and
  // the list then opens without a parent.
  TFormAsListeCreditBail liste(TypeFinancement, QApplication::activeWindow());
  liste.AfficherFeuille();
}

}  // namespace kel
