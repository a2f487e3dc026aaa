// The bank reconciliation selection window (see F_SelectRappBanque.h).
#include "accounting/reconciliation/qt/F_SelectRappBanque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "accounting/reconciliation/qt/E_EditionRappBanque.h"
#include "accounting/reconciliation/qt/F_RappBanque.h"
#include "accounting/reconciliation/qt/F_VerifRapp.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/CopieWebDossier.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"

namespace kel {

namespace {

// Gathers a treasury code, a statement date and a balance, then starts, resumes, prints or undoes
// a bank reconciliation. AfficherFeuille loads FCodes, whose order matches the code list, so the
// list's index selects the code. Changing the code or the type goes through ChangerCode, which
// reloads the date and balance, and Ok checks the entries and branches by type. FRecupRapp and
// FDernier say whether an unfinished reconciliation is being resumed, while SelectionRapprochement
// marks a statement picked with the search button. RbqCode follows the code and date, and drives
// the document button.
void Avertir(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }

}  // namespace

// FRapp is created once and reused by every opening, so OuvrirRapprochement has to set its input
// fields again each time.
TFormSelectRappBanque::TFormSelectRappBanque(QWidget* Parent) : TFicheBDD(Parent), FRapp(std::make_unique<TFormRappBanque>()) {
  setObjectName("FormSelectRappBanque");
  setWindowTitle(QStringLiteral("Rapprochement de banque"));
  auto* l = new QVBoxLayout(this);
  auto* g = new QGridLayout();
  LabelJournal = new QLabel(QStringLiteral("Journal"), this);
  ComboBoxLibJournal = new QComboBox(this);
  ComboBoxLibJournal->setObjectName("ComboBoxLibJournal");
  MaskEditDateReleve = new QLineEdit(this);
  MaskEditDateReleve->setObjectName("MaskEditDateReleve");
  MaskEditDateReleve->setInputMask("99/99/9999;_");
  ComboBoxDateReleve = new QComboBox(this);
  ComboBoxDateReleve->setObjectName("ComboBoxDateReleve");
  ComboBoxDateReleve->setEditable(true);
  ComboBoxDateReleve->hide();
  EditMonnaieSoldeReleve = new TEditMonnaie(this);
  EditMonnaieSoldeReleve->setObjectName("EditMonnaieSoldeReleve");
  EditMonnaieSoldeReleve->setMaxLength(13);
  EditMonnaieSoldeReleve->setToolTip(QStringLiteral("Appuyez sur F12 pour activer le mode calculatrice"));
  g->addWidget(LabelJournal, 0, 0);
  g->addWidget(ComboBoxLibJournal, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Date de relevé"), this), 1, 0);
  g->addWidget(MaskEditDateReleve, 1, 1);
  // Both date fields share one grid cell; ChangerType shows the masked one for the two reconciling
  // types and the list for print and unreconcile.
  g->addWidget(ComboBoxDateReleve, 1, 1);
  BitBtnRechercheReleve = new QPushButton(QStringLiteral("..."), this);
  BitBtnRechercheReleve->setObjectName("BitBtnRechercheReleve");
  BitBtnRechercheReleve->setToolTip(QStringLiteral("Recherche de relevés"));
  g->addWidget(BitBtnRechercheReleve, 1, 2);
  LabelSolde = new QLabel(QStringLiteral("Solde du relevé"), this);
  LabelSolde->setObjectName("LabelSolde");
  g->addWidget(LabelSolde, 2, 0);
  g->addWidget(EditMonnaieSoldeReleve, 2, 1);
  l->addLayout(g);
  auto* type = new QGroupBox(QStringLiteral("Type de rapprochement"), this);
  auto* t = new QVBoxLayout(type);
  RadioButtonConnues = new QRadioButton(QStringLiteral("Par sommes connues de la banque"), type);
  RadioButtonNonConnues = new QRadioButton(QStringLiteral("Par sommes non connues de la banque"), type);
  RadioButtonImpression = new QRadioButton(QStringLiteral("Impression"), type);
  RadioButtonDerapprochement = new QRadioButton(QStringLiteral("Dérapprochement"), type);
  for (QRadioButton* r : {RadioButtonConnues, RadioButtonNonConnues, RadioButtonImpression, RadioButtonDerapprochement}) {
    t->addWidget(r);
    // A change of type toggles two buttons, the one left and the one chosen. Acting only on the
    // checked one runs ChangerType once per change.
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) ChangerType();
    });
  }
  l->addWidget(type);
  LabelInfoWeb1 = new QLabel(QStringLiteral("Attention, le rapprochement de banque effectué dans ce programme"), this);
  LabelInfoWeb2 = new QLabel(QStringLiteral("ne sera pas disponible sous i-Volta."), this);
  for (QLabel* info : {LabelInfoWeb1, LabelInfoWeb2}) {
    info->setStyleSheet("color: red");
    info->hide();
    l->addWidget(info);
  }
  ComboBoxDateReleve->lineEdit()->installEventFilter(this);
  ComboBoxDateReleve->installEventFilter(this);
  auto* b = new QHBoxLayout();
  BitBtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  BitBtnFermer->setToolTip(QStringLiteral("Quitter la fenêtre"));
  BitBtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BitBtnOK->setToolTip(QStringLiteral("Lancement du rapprochement de banque"));
  BitBtnSupprRapp = new QPushButton(QStringLiteral("&Suppr. rappr. en cours"), this);
  BitBtnSupprRapp->setToolTip(QStringLiteral("Suprression du rapprochement en cours"));
  BitBtnSupprRapp->hide();
  b->addWidget(BitBtnSupprRapp);
  BoutonGED = new TBoutonGED(this);
  BoutonGED->FctCode = "CRBQ";
  BoutonGED->hide();
  PopupMenuGED = new QMenu(this);
  PopupMenuGED->setObjectName("PopupMenuGEDReleve");
  MenuItemOuvrirDoc = PopupMenuGED->addAction(QStringLiteral("Ouvrir le document"));
  MenuItemLierDoc = PopupMenuGED->addAction(QStringLiteral("Lier un document..."));
  MenuItemSupprimerLien = PopupMenuGED->addAction(QStringLiteral("Supprimer le lien avec le document"));
  MenuItemOuvrirGED = PopupMenuGED->addAction(QStringLiteral("Ouvrir KEL GED"));
  PopupMenuGED->addSeparator();
  MenuItemAjouterDA = PopupMenuGED->addAction(QStringLiteral("Ajouter au dossier annuel"));
  BoutonGED->PopupMenu = PopupMenuGED;
  connect(PopupMenuGED, &QMenu::aboutToShow, this, &TFormSelectRappBanque::PreparerMenuGED);
  connect(MenuItemOuvrirDoc, &QAction::triggered, BoutonGED->MenuItemOuvrirDoc, &QAction::trigger);
  // The order matters: EnregistrerLienDocument stores the document id held by the button, so the
  // button's own action has to run first.
  connect(MenuItemLierDoc, &QAction::triggered, this, [this] {
    BoutonGED->MenuItemLierDoc->trigger();
    EnregistrerLienDocument();
  });
  // Gives the button back the id it holds after the call, which is unchanged if the user declined
  // the removal.
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    SupprimerLienDocument();
    DaaId = BoutonGED->DaaId();
  };
  connect(MenuItemSupprimerLien, &QAction::triggered, BoutonGED->MenuItemSupprimerLien, &QAction::trigger);
  connect(MenuItemOuvrirGED, &QAction::triggered, this, [] {
    std::string chemin;
    int32_t id = -1;
    bool automatique = false;
    LirePlanClassement("CRBQ", chemin, id, automatique);
    OuvrirDossierGED(id);
  });
  connect(MenuItemAjouterDA, &QAction::triggered, this, [this] {
    // RbqCode is -1 when the code and date shown match no statement.
    if (RbqCode >= 0) BasculerDossierAnnuelReleveRapp(RbqCode);
  });
  b->addWidget(BoutonGED);
  b->addStretch();
  b->addWidget(BitBtnFermer);
  b->addWidget(BitBtnOK);
  l->addLayout(b);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormSelectRappBanque::Ok);
  connect(BitBtnSupprRapp, &QPushButton::clicked, this, &TFormSelectRappBanque::SupprimerRappEnCours);
  connect(BitBtnRechercheReleve, &QPushButton::clicked, this, &TFormSelectRappBanque::RechercherReleve);
  connect(ComboBoxLibJournal, &QComboBox::currentIndexChanged, this, [this] { ChangerCode(); });
  connect(MaskEditDateReleve, &QLineEdit::editingFinished, this, [this] {
    const std::string texte = Trim(MaskEditDateReleve->text().toStdString());
    TDateTime d = 0;
    if (!texte.empty() && !TryStrToDate(texte, d)) {
      MaskEditDateReleve->setFocus();
      return Avertir("Date incorrecte !");
    }
    // A new date may belong to another statement, so RbqCode and the button are worked out again.
    ActualiserBoutonGED();
  });
  // Picking or typing a date brings up its balance. A text that is not yet a date leaves the
  // balance as it is. ChangerCode blocks this signal and sets the balance itself.
  connect(ComboBoxDateReleve, &QComboBox::currentTextChanged, this, [this](const QString& Texte) {
    TDateTime d = 0;
    if (TryStrToDate(Texte.toStdString(), d)) EditMonnaieSoldeReleve->SetMontant(SoldeRapp(CodeChoisi(), d));
  });
  // The reconciliation window gives the list back with each code's latest statement when it closes.
  FRapp->SurFermeture = [this] {
    // The refill leaves no item selected, so the index is kept first. FCodes is not reloaded here,
    // hence the same index still means the same code.
    const int index = ComboBoxLibJournal->currentIndex();
    RempliComboTreso();
    ComboBoxLibJournal->setCurrentIndex(index);
    ChangerCode();
  };
}

// Defined in this file because deleting FRapp needs the complete type of TFormRappBanque.
TFormSelectRappBanque::~TFormSelectRappBanque() = default;

bool TFormSelectRappBanque::eventFilter(QObject* Objet, QEvent* Event) {
  // Leaving the date list with a text that is no date: said, and the list keeps the focus.
  if ((Objet == ComboBoxDateReleve || Objet == ComboBoxDateReleve->lineEdit()) && Event->type() == QEvent::FocusOut &&
      ComboBoxDateReleve->isVisible() && !ComboBoxDateReleve->hasFocus() &&
      static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason &&
      static_cast<QFocusEvent*>(Event)->reason() != Qt::ActiveWindowFocusReason) {
    const std::string texte = Trim(ComboBoxDateReleve->currentText().toStdString());
    TDateTime d = 0;
    if (!texte.empty() && !TryStrToDate(texte, d)) {
      ComboBoxDateReleve->setFocus();
      Avertir("Date incorrecte !");
    }
  }
  if (Objet == ComboBoxDateReleve->lineEdit() && Event->type() == QEvent::KeyPress) {
    QLineEdit* edit = ComboBoxDateReleve->lineEdit();
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    const int p = edit->cursorPosition();
    // Adds the slash after the day and the month, only when typing at the end of the text. With
    // "1" present and "2" typed, the position is 1 and the text becomes "12/"; with "12/0" and
    // "3", the position is 4 and it becomes "12/03/".
    if (t.size() == 1 && t[0].isDigit() && (p == 1 || p == 4) && p == edit->text().size()) {
      edit->setText(edit->text() + t + "/");
      edit->setCursorPosition(edit->text().size());
      // The digit is already in the text, so the event is consumed; otherwise the edit would
      // insert it a second time.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Returns an empty string when nothing is selected, which the callers use as the test for "no
// code".
std::string TFormSelectRappBanque::CodeChoisi() const {
  const int i = ComboBoxLibJournal->currentIndex();
  return i >= 0 && i < static_cast<int>(FCodes.size()) ? FCodes[static_cast<size_t>(i)].Code : std::string();
}

// Returns false only when there is no treasury code to offer. True means the window was shown,
// whatever the user did in it.
bool TFormSelectRappBanque::AfficherFeuille() {
  FApproche = ApprocheRapprochement();
  LabelJournal->setText(FApproche == TApprocheRapp::Journal ? QStringLiteral("Journal") : QStringLiteral("Compte"));
  FCodes = CodesTresorerie(FApproche);
  if (FCodes.empty()) {
    Avertir(MessageAucunCodeTresorerie(FApproche));
    return false;
  }
  SupprimerRelevesParking();
  setWindowTitle(FApproche == TApprocheRapp::Journal ? QStringLiteral("Rapprochement de banque - Approche par Journal de trésorerie")
                 : FApproche == TApprocheRapp::Compte ? QStringLiteral("Rapprochement de banque - Approche par Compte de trésorerie")
                                                      : QStringLiteral("Rapprochement de banque - Approche Mixte"));
  const bool web = DossierWebConnecte(false) && !DataModuleBDDCommun().ModeAccesClient();
  LabelInfoWeb1->setVisible(web);
  LabelInfoWeb2->setVisible(web);
  SelectionRapprochement = false;
  RadioButtonConnues->setChecked(true);
  RempliComboTreso();
  // A sole code is selected for the user; with several, none is preselected.
  ComboBoxLibJournal->setCurrentIndex(FCodes.size() == 1 ? 0 : -1);
  // Setting -1 over the -1 left by RempliComboTreso sends no signal, so with several codes this
  // direct call is what resets the fields.
  ChangerCode();
  ExecuterModal(*this);
  return true;
}

void TFormSelectRappBanque::RempliComboTreso() {
  // Clearing and filling the list moves its current index, and each move would run ChangerCode on
  // a half-built list.
  QSignalBlocker bloqueur(ComboBoxLibJournal);
  ComboBoxLibJournal->clear();
  for (const TCodeTresorerie& c : FCodes) ComboBoxLibJournal->addItem(QString::fromStdString(LibelleCodeRapp(c)));
  // Adding the first item makes it current, so the selection is taken off again. A caller that
  // wants to keep the selection must save the index before and restore it after.
  ComboBoxLibJournal->setCurrentIndex(-1);
}

// Reloads the window for the selected code and type. The balance, the OK caption and the resume
// state are reset first, then filled according to the type.
void TFormSelectRappBanque::ChangerCode() {
  const std::string code = CodeChoisi();
  EditMonnaieSoldeReleve->SetMontant(Currency());
  BitBtnOK->setText(QStringLiteral("&OK"));
  BitBtnSupprRapp->hide();
  FRecupRapp = false;
  FDernier = TDernierReleve{};
  if (code.empty()) {
    MaskEditDateReleve->clear();
    return ActualiserBoutonGED();
  }
  if (RadioButtonConnues->isChecked() || RadioButtonNonConnues->isChecked()) {
    FDernier = DernierReleve(code);
    MaskEditDateReleve->setText(QString::fromStdString(DateToStr(FDernier.Date)));
    EditMonnaieSoldeReleve->SetMontant(FDernier.Solde);
    // An unfinished statement can only be resumed at its recorded date and balance, so both fields
    // are locked, the delete button appears and OK becomes "Poursuivre".
    FRecupRapp = FDernier.EnCours;
    MaskEditDateReleve->setEnabled(!FRecupRapp);
    EditMonnaieSoldeReleve->setEnabled(!FRecupRapp);
    BitBtnSupprRapp->setVisible(FRecupRapp);
    if (FRecupRapp) BitBtnOK->setText(QStringLiteral("&Poursuivre"));
    return ActualiserBoutonGED();
  }
  // Print and unreconcile: the validated statements, latest first.
  QSignalBlocker bloqueur(ComboBoxDateReleve);
  ComboBoxDateReleve->clear();
  bool enCours = false;
  QString dateEnCours;
  for (const auto& [date, solde, encours] : RelevesCode(code)) {
    // Validated statements go into the list. An unfinished one is held back for printing, with its
    // balance, and is ignored when unreconciling.
    if (!encours) ComboBoxDateReleve->addItem(QString::fromStdString(DateToStr(date)));
    else if (RadioButtonImpression->isChecked()) {
      enCours = true;
      dateEnCours = QString::fromStdString(DateToStr(date));
      EditMonnaieSoldeReleve->SetMontant(solde);
    }
  }
  // The unfinished statement's date goes in once the list is filled: the first item added to an empty editable
  // box would take its place.
  if (enCours) {
    ComboBoxDateReleve->setCurrentIndex(-1);
    ComboBoxDateReleve->setEditText(dateEnCours);
  } else if (ComboBoxDateReleve->count() > 0) {
    ComboBoxDateReleve->setCurrentIndex(0);
    TDateTime d = 0;
    // The signal that normally fetches the balance is blocked here, so it is read directly for the
    // first date.
    if (TryStrToDate(ComboBoxDateReleve->currentText().toStdString(), d)) EditMonnaieSoldeReleve->SetMontant(SoldeRapp(code, d));
  } else if (!enCours) {
    ComboBoxDateReleve->setCurrentIndex(-1);
  }
  ActualiserBoutonGED();
}

void TFormSelectRappBanque::ChangerType() {
  const bool sommes = RadioButtonConnues->isChecked() || RadioButtonNonConnues->isChecked();
  // A statement picked with the search button only serves the first type, so leaving that type
  // forgets it.
  if (!RadioButtonConnues->isChecked()) {
    FCodeReleve = -1;
    SelectionRapprochement = false;
    FDateFinReleve.clear();
  }
  BitBtnRechercheReleve->setVisible(RadioButtonConnues->isChecked());
  MaskEditDateReleve->setVisible(sommes);
  ComboBoxDateReleve->setVisible(!sommes);
  // Unreconciling needs only a date, so the balance and its label are hidden.
  EditMonnaieSoldeReleve->setVisible(!RadioButtonDerapprochement->isChecked());
  LabelSolde->setVisible(!RadioButtonDerapprochement->isChecked());
  // Undoes the lock set for a resumed statement; ChangerCode below locks the field again if the
  // new type calls for it.
  EditMonnaieSoldeReleve->setEnabled(true);
  // The visibility test keeps this warning quiet while AfficherFeuille is still preparing the
  // window.
  if (!sommes && CodeChoisi().empty() && isVisible()) {
    Avertir(FApproche == TApprocheRapp::Journal ? "Veuillez sélectionner un journal" : "Veuillez sélectionner un compte");
    return;
  }
  ChangerCode();
}

// Checks run from the code to the date, then the balance, and each refusal returns before anything
// is opened. A resumed reconciliation skips the zero balance question and the check for a new
// statement.
void TFormSelectRappBanque::Ok() {
  const std::string code = CodeChoisi();
  // The print's document name takes the statement date and the code as they stand.
  TMasqueDocument& masque = FormImpressionRappBanque().MasqueDocument();
  masque.AjouterCodeValeur("DATE_DEB", ComboBoxDateReleve->currentText().toStdString());
  masque.AjouterCodeValeur("JNL_DEB", ComboBoxLibJournal->currentText().toStdString());
  // Brings the amount up to date with the typed text before any branch reads Montant().
  EditMonnaieSoldeReleve->Valider();
  if (code.empty()) {
    ComboBoxLibJournal->setFocus();
    Avertir(FApproche == TApprocheRapp::Journal ? "Aucun journal de trésorerie n'a été sélectionné !"
                                                : "Aucun compte de trésorerie n'a été sélectionné !");
    return;
  }
  // These two types take their date from the list and check it themselves, so they leave before
  // the masked date is examined.
  if (RadioButtonDerapprochement->isChecked()) return Derapprocher();
  if (RadioButtonImpression->isChecked()) return Imprimer();
  const std::string texte = Trim(MaskEditDateReleve->text().toStdString());
  // An input mask keeps its separators in text(), so an untouched field reads "//" and not an
  // empty string. Without this test it would be reported as a wrong date.
  if (texte.empty() || texte == "/ /" || texte == "//") {
    MaskEditDateReleve->setFocus();
    return Avertir("Aucune date de relevé !");
  }
  TDateTime d = 0;
  if (!TryStrToDate(texte, d)) return Avertir("Date incorrecte!");
  const TVerdictDateRapp exercice = ControlerDateExerciceRapp(d);
  if (exercice.Nature == TVerdictDateRapp::Refus) return Avertir(exercice.Message);
  // A refusal has already returned; a question lets the work go on only if the answer is yes. This
  // check applies to resumed reconciliations too.
  if (exercice.Nature == TVerdictDateRapp::Question &&
      AfficherMessage(exercice.Message, mtConfirmation, mbYesNo) != mrYes) {
    MaskEditDateReleve->setFocus();
    return;
  }
  // Yes goes back to the balance field; any other answer carries on with a balance of zero. When
  // resuming, the field is locked, so the question would be pointless.
  if (EditMonnaieSoldeReleve->Montant() == Currency() && !FRecupRapp &&
      AfficherMessage("Solde du relevé égal à zéro !\rVoulez-vous saisir un solde de relevé ?", mtInformation, mbYesNo) ==
          mrYes) {
    EditMonnaieSoldeReleve->setFocus();
    return;
  }
  // Only a new statement is checked against the code here, as a resumed one is already on record.
  if (!FRecupRapp) {
    const TVerdictDateRapp v = ControlerDateNouveauRapp(code, d);
    if (v.Nature == TVerdictDateRapp::Refus) {
      MaskEditDateReleve->setFocus();
      return Avertir(v.Message);
    }
    if (v.Nature == TVerdictDateRapp::Question && AfficherMessage(v.Message, mtConfirmation, mbYesNo) != mrYes) {
      MaskEditDateReleve->setFocus();
      return;
    }
  }
  try {
    OuvrirRapprochement(d);
  } catch (const EGestion& e) {
    Avertir(e.what());
  } catch (const std::exception&) {
    Avertir("Erreur pendant le chargement !");
  }
  // Runs after an error as well, so that the fields go back to the latest statement on record.
  ChangerCode();
}

// Hands the entries to the reconciliation window and shows it. The list index is used unchecked,
// so a code must be selected; Ok makes sure of that.
void TFormSelectRappBanque::OuvrirRapprochement(TDateTime Date) {
  TFormRappBanque& r = *FRapp;
  const size_t i = static_cast<size_t>(ComboBoxLibJournal->currentIndex());
  r.FJnlCptCode = FCodes[i].Code;
  r.LibelleCode = FCodes[i].Lib;
  r.FDateReleve = DateToStr(Date);
  r.FSomConnu = RadioButtonConnues->isChecked();
  r.FSoldeReleve = EditMonnaieSoldeReleve->Montant();
  r.FRecupRappro = FRecupRapp;
  // -1 stands for a new reconciliation; otherwise the unfinished one is identified by its code.
  r.FIdRappro = FRecupRapp ? FDernier.RbqCode : -1;
  // The statement chosen through the desk goes with the reconciliation only at the date and balance it gave.
  TDateTime fin = 0;
  // If the picked statement ended on 31/01 at 1500.00 and the balance is then changed to 1400.00,
  // this is false: the user is warned and the reconciliation still opens, but without the
  // statement.
  const bool inchange = TryStrToDate(FDateFinReleve, fin) && fin == Date && r.FSoldeReleve == FSoldeFinReleve;
  r.FSelectionReleveRapp = SelectionRapprochement && inchange;
  r.FCodeReleve = FCodeReleve;
  if (SelectionRapprochement && !inchange)
    Avertir("Vous avez modifié le solde du relevé ou la date, l'intégration dans le rapprochement bancaire est "
            "abandonnée !");
  r.AfficherFeuille();
  // A picked statement serves one opening; the next one needs a new search.
  SelectionRapprochement = false;
}

void TFormSelectRappBanque::RechercherReleve() {
  const std::string code = CodeChoisi();
  if (code.empty()) return Avertir("Vous devez sélectionner un journal / un compte de trésorerie");
  const std::optional<TReleveChoisiRapp> choisi = ChoisirReleveRapp(code);
  // Giving up the search leaves the date, the balance and any earlier pick untouched.
  if (!choisi) return;
  SelectionRapprochement = true;
  FCodeReleve = choisi->KelCode;
  // The end date and balance are kept apart from the edits so that OuvrirRapprochement can tell
  // whether the user changed them.
  FDateFinReleve = choisi->DateFin;
  FSoldeFinReleve = choisi->SoldeFin;
  MaskEditDateReleve->setText(QString::fromStdString(FDateFinReleve));
  EditMonnaieSoldeReleve->SetMontant(FSoldeFinReleve);
  // setText does not emit editingFinished, so the button has to be refreshed explicitly.
  ActualiserBoutonGED();
}

void TFormSelectRappBanque::ActualiserBoutonGED() {
  const std::string code = CodeChoisi();
  TDateTime d = 0;
  // The date is parsed before the look-up uses it, and without a code or a valid date the result
  // is -1, which hides the button.
  RbqCode = !code.empty() && TryStrToDate(Trim(MaskEditDateReleve->text().toStdString()), d) ? RbqCodeRapp(code, d) : -1;
  BoutonGED->setVisible(RbqCode >= 0);
}

// Runs each time the menu is about to open, so that the button and the entries reflect the
// document linked to the current statement.
void TFormSelectRappBanque::PreparerMenuGED() {
  if (!BoutonGED->GedAutorisee() || RbqCode < 0) return;
  const TDocumentReleveRapp document = DocumentReleveRapp(RbqCode);
  BoutonGED->SetDaaId(document.DaaId);
  BoutonGED->DocInclusDa = document.InclusDA;
  BoutonGED->Criteres = FormaterCriteresGED("Relevé", std::to_string(RbqCode));
  BoutonGED->DefinirVisibiliteMenus(PopupMenuGED, MenuItemOuvrirDoc, MenuItemLierDoc, MenuItemSupprimerLien,
                                    MenuItemOuvrirGED, MenuItemAjouterDA);
}

void TFormSelectRappBanque::EnregistrerLienDocument() {
  // Nothing is stored unless there is both a statement and a document.
  if (RbqCode >= 0 && BoutonGED->DaaId() >= 0) LierDocumentReleveRapp(RbqCode, BoutonGED->DaaId());
}

void TFormSelectRappBanque::SupprimerLienDocument() {
  if (RbqCode < 0 || AfficherMessage("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  SupprimerLienDocumentReleveRapp(RbqCode);
  // -1 means no document, a value EnregistrerLienDocument refuses to store.
  BoutonGED->SetDaaId(-1);
}

void TFormSelectRappBanque::Derapprocher() {
  const std::string texte = Trim(ComboBoxDateReleve->currentText().toStdString());
  if (texte.empty()) return Avertir("La saisie d'une date de relevé est obligatoire !");
  TDateTime d = 0;
  if (!TryStrToDate(texte, d)) return Avertir("Date incorrecte !");
  // Saved before the refill below, which clears the selection.
  const int index = ComboBoxLibJournal->currentIndex();
  DerapprocherRapp(FApproche, CodeChoisi(), d);
  AfficherMessage("Dérapprochement de banque\rdu " + texte + "\r" + "terminé avec succès !", mtInformation, mbOKSeul);
  // The labels are rebuilt and the code selected again, then ChangerCode reads the remaining
  // validated statements.
  RempliComboTreso();
  ComboBoxLibJournal->setCurrentIndex(index);
  ChangerCode();
}

// Printing goes through the verification window first; if that returns false or raises an
// EGestion, nothing is printed.
void TFormSelectRappBanque::Imprimer() {
  const std::string texte = Trim(ComboBoxDateReleve->currentText().toStdString());
  if (texte.empty()) return Avertir("La saisie d'une date de relevé est obligatoire !");
  TDateTime d = 0;
  if (!TryStrToDate(texte, d)) return Avertir("Date incorrecte !");
  TFormVerifRapp verif;
  verif.FJnlCptCode = CodeChoisi();
  verif.FDateReleve = texte;
  verif.FSoldeReleve = EditMonnaieSoldeReleve->Montant();
  try {
    if (!verif.AfficherFeuille()) return;
  } catch (const EGestion& e) {
    return Avertir(e.what());
  }
  TFormImpressionRappBanque& impression = FormImpressionRappBanque();
  // The account balance comes from the verification, so it can only be set once that has
  // succeeded, and before the print window is shown.
  impression.FSoldeCompte = verif.FSoldeCpt;
  impression.AfficherFeuille(texte, verif.FSoldeReleve, CodeChoisi(), diPrevu);
}

// Works on FDernier, which ChangerCode filled for the selected code. The deletion itself is the
// free function of the same name; the kel:: prefix is needed because the plain name would find
// this method.
void TFormSelectRappBanque::SupprimerRappEnCours() {
  if (AfficherMessage("Êtes-vous sûr de vouloir supprimer le rapprochement inachevé ?", mtConfirmation, mbYesNo) == mrYes &&
      FDernier.RbqCode >= 0)
    kel::SupprimerRappEnCours(FDernier.RbqCode);
  // The refill leaves no code selected, so ChangerCode then empties the date and the balance.
  RempliComboTreso();
  ChangerCode();
  ActualiserBoutonGED();
}

}  // namespace kel
