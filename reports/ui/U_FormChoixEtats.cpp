/*
 * Shows a modal form for choosing documents and outputs, and turns its controls into a set of
 * choices that the owner reads back afterwards. ShowModal drives the path: Initialisation resets
 * the controls, ChargerRegistre restores the stored choices, the modal loop runs, then Fermeture
 * stores them. Generer copies the controls into a plain structure and lets VerifierChoixEtats
 * decide, which keeps the rules apart from the widgets. The document name and the PDF path rewrite
 * each other, with FMajEnCours stopping the echo. RemplirCheckListBox has to come before
 * ShowModal, because the number of documents decides the layout.
 */
#include "reports/ui/U_FormChoixEtats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormsTampons.h"

namespace kel {

namespace {

// Qt reads and writes std::string as UTF-8 in these two conversions, so accented names survive a
// round trip through a control.
QString VersQ(const std::string& s) { return QString::fromStdString(s); }
std::string DeQ(const QString& s) { return s.toStdString(); }

// Doubles as a stored value: the watermark code is kept in LabelTampon itself, and this text there
// means no code. SetTampon and Tampon must go on using the same constant.
constexpr const char* TexteAucunTampon = "(aucun)";

// The print dialog as the macro player sees it.
class TDialogueImpressionChoix : public IDialogueImpression {
public:
  // Keeps a reference, so the QPrintDialog must outlive the adapter; ConfigurerImprimante creates
  // the adapter on the stack for one call.
  explicit TDialogueImpressionChoix(QPrintDialog& D) : FDialogue(D) {}
  std::vector<std::string> Imprimantes() const override { return TFormChoixEtats::ListerImprimantes(); }
  void ChoisirImprimante(int index) override {
    // The list is fetched again at each call, so the index counts against the printers present
    // now. With two printers, 0 and 1 select one, while -1 and 2 leave the current printer in
    // place.
    const std::vector<std::string> l = Imprimantes();
    if (index >= 0 && index < static_cast<int>(l.size())) FDialogue.printer()->setPrinterName(VersQ(l[static_cast<size_t>(index)]));
  }
  void DefinirCopies(int copies) override { FDialogue.printer()->setCopyCount(copies); }
  bool Executer() override {
    TFormeModaleQt forme(FDialogue);
    return KELModal::Executer(forme) == QDialog::Accepted;
  }

private:
  QPrintDialog& FDialogue;
};

}  // namespace

// The constructor already calls this function to decide whether FPrintDialog exists, so a
// replacement has to be installed before the form is created.
std::function<std::vector<std::string>()> TFormChoixEtats::ListerImprimantes = [] {
  std::vector<std::string> r;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) r.push_back(DeQ(n));
  return r;
};

std::function<bool(std::string&)> TFormChoixEtats::ChoisirTamponDialogue = [](std::string& Code) {
  return ChoisirTampon(Code, BaseTampons());
};

// Controls have the form, or a panel inside it, as parent, so Qt deletes them with it. Signals are
// connected once the controls exist. The registry is not read here: that waits for ShowModal, when
// the owner has been able to set the key and the document name.
TFormChoixEtats::TFormChoixEtats(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormChoixEtats");
  setWindowTitle("Génération de document");
  auto* principal = new QVBoxLayout(this);

  PanelEtats = new QWidget(this);
  auto* le = new QVBoxLayout(PanelEtats);
  le->addWidget(new QLabel("Liste des états à imprimer", PanelEtats));
  CheckListBoxEtats = new QListWidget(PanelEtats);
  CheckListBoxEtats->setObjectName("CheckListBoxEtats");
  // Sends the list's events through eventFilter first, which gives the space bar its own
  // behaviour.
  CheckListBoxEtats->installEventFilter(this);
  le->addWidget(CheckListBoxEtats);
  CheckBoxSelTout = new QCheckBox("Sélectionner tout", PanelEtats);
  CheckBoxSelTout->setObjectName("CheckBoxSelTout");
  le->addWidget(CheckBoxSelTout);
  CheckBoxPaginerSelection = new QCheckBox("Paginer en fonction de la sélection", PanelEtats);
  CheckBoxPaginerSelection->setObjectName("CheckBoxPaginerSelection");
  le->addWidget(CheckBoxPaginerSelection);
  principal->addWidget(PanelEtats);

  principal->addWidget(new QLabel("Nom du document", this));
  EditNomDoc = new QLineEdit(this);
  EditNomDoc->setObjectName("EditNomDoc");
  principal->addWidget(EditNomDoc);

  auto* impression = new QHBoxLayout;
  CheckBoxImprimer = new QCheckBox("Imprimer", this);
  CheckBoxImprimer->setObjectName("CheckBoxImprimer");
  impression->addWidget(CheckBoxImprimer);
  ComboBoxListPrinters = new QComboBox(this);
  ComboBoxListPrinters->setObjectName("ComboBoxListPrinters");
  impression->addWidget(ComboBoxListPrinters);
  XPBitBtnImprimantes = new QPushButton("Configuration", this);
  XPBitBtnImprimantes->setObjectName("XPBitBtnImprimantes");
  impression->addWidget(XPBitBtnImprimantes);
  principal->addLayout(impression);
  auto* copies = new QHBoxLayout;
  copies->addWidget(new QLabel("Nombre d'éditions pour l'impression", this));
  EditNbCopies = new QLineEdit("1", this);
  EditNbCopies->setObjectName("EditNbCopies");
  // Three characters match the spin box's upper bound of 999. The validator accepts digits and
  // dots, and getting a number out of the text is left to LireNbCopies.
  EditNbCopies->setMaxLength(3);
  EditNbCopies->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), EditNbCopies));
  copies->addWidget(EditNbCopies);
  UpDown = new QSpinBox(this);
  UpDown->setObjectName("UpDown");
  UpDown->setRange(1, 999);
  copies->addWidget(UpDown);
  principal->addLayout(copies);
  ContexteImprimante = new QLabel(this);
  ContexteImprimante->setObjectName("ContexteImprimante");
  ContexteImprimante->setToolTip(
      "L'impression n'est pas disponible car aucune imprimante n'a été détectée. Veuillez résoudre ce problème afin "
      "d'avoir accès à l'impression de vos documents.");
  principal->addWidget(ContexteImprimante);

  CheckBoxMail = new QCheckBox("Envoyer par e-mail", this);
  CheckBoxMail->setObjectName("CheckBoxMail");
  principal->addWidget(CheckBoxMail);
  LabelMail = new QLabel(this);
  LabelMail->setObjectName("LabelMail");
  principal->addWidget(LabelMail);
  CheckBoxGed = new QCheckBox("Classer le document dans KEL GED", this);
  CheckBoxGed->setObjectName("CheckBoxGed");
  principal->addWidget(CheckBoxGed);
  RadioButtonGedAuto = new QRadioButton("Automatique", this);
  RadioButtonGedAuto->setObjectName("RadioButtonGedAuto");
  // Both radio buttons have the form as parent, so Qt treats them as one exclusive pair: ticking
  // one unticks the other.
  RadioButtonGedAuto->setChecked(true);
  RadioButtonGedManuel = new QRadioButton("Manuel", this);
  RadioButtonGedManuel->setObjectName("RadioButtonGedManuel");
  auto* ged = new QHBoxLayout;
  ged->addWidget(RadioButtonGedAuto);
  ged->addWidget(RadioButtonGedManuel);
  principal->addLayout(ged);
  GroupBoxCertifier = new QGroupBox(this);
  GroupBoxCertifier->setObjectName("GroupBoxCertifier");
  auto* lc = new QVBoxLayout(GroupBoxCertifier);
  CheckBoxCertifier = new QCheckBox("Sceller les documents", GroupBoxCertifier);
  CheckBoxCertifier->setObjectName("CheckBoxCertifier");
  lc->addWidget(CheckBoxCertifier);
  principal->addWidget(GroupBoxCertifier);

  CheckBoxPdf = new QCheckBox("Enregistrer au format PDF", this);
  CheckBoxPdf->setObjectName("CheckBoxPdf");
  principal->addWidget(CheckBoxPdf);
  principal->addWidget(new QLabel("Sélectionner les nom et chemin d'enregistrement du fichier", this));
  auto* chemin = new QHBoxLayout;
  EditCheminNomPDF = new QLineEdit(this);
  EditCheminNomPDF->setObjectName("EditCheminNomPDF");
  chemin->addWidget(EditCheminNomPDF);
  XPBitBtnCheminPDF = new QPushButton("...", this);
  XPBitBtnCheminPDF->setObjectName("XPBitBtnCheminPDF");
  chemin->addWidget(XPBitBtnCheminPDF);
  principal->addLayout(chemin);
  CheckBoxOuvrirPDF = new QCheckBox("Ouvrir le fichier après génération", this);
  CheckBoxOuvrirPDF->setObjectName("CheckBoxOuvrirPDF");
  principal->addWidget(CheckBoxOuvrirPDF);

  auto* tampon = new QHBoxLayout;
  LabelTampon = new QLabel(TexteAucunTampon, this);
  LabelTampon->setObjectName("LabelTampon");
  BitBtnTampon = new QPushButton("Filigrane...", this);
  BitBtnTampon->setObjectName("BitBtnTampon");
  BitBtnRAZTampon = new QPushButton(this);
  BitBtnRAZTampon->setObjectName("BitBtnRAZTampon");
  tampon->addWidget(LabelTampon);
  tampon->addWidget(BitBtnTampon);
  tampon->addWidget(BitBtnRAZTampon);
  principal->addLayout(tampon);
  principal->addWidget(new QLabel("Mot de passe (vide = pas de mot de passe) :", this));
  EditMDP = new QLineEdit(this);
  EditMDP->setObjectName("EditMDP");
  EditMDP->setEchoMode(QLineEdit::Password);
  principal->addWidget(EditMDP);

  auto* boutons = new QHBoxLayout;
  XPBitBtnGenerer = new QPushButton("Générer", this);
  XPBitBtnGenerer->setObjectName("XPBitBtnGenerer");
  XPBitBtnAnnuler = new QPushButton("&Annuler", this);
  XPBitBtnAnnuler->setObjectName("XPBitBtnAnnuler");
  boutons->addWidget(XPBitBtnGenerer);
  boutons->addWidget(XPBitBtnAnnuler);
  principal->addLayout(boutons);

  // clicked fires for the user's clicks and not for setChecked, so code that sets CheckBoxPdf
  // itself must call ClicPdf afterwards, as Initialisation and ChargerRegistre do.
  connect(CheckBoxPdf, &QCheckBox::clicked, this, [this] { ClicPdf(); });
  // textChanged fires on setText too. SetNomDocument therefore also updates the PDF path, and a
  // path picked in ParcourirPDF also updates the name; for the same reason both handlers need the
  // FMajEnCours guard.
  connect(EditNomDoc, &QLineEdit::textChanged, this, [this] { NomDocChange(); });
  connect(EditCheminNomPDF, &QLineEdit::textChanged, this, [this] { CheminPDFChange(); });
  connect(XPBitBtnCheminPDF, &QPushButton::clicked, this, [this] { ParcourirPDF(); });
  connect(XPBitBtnImprimantes, &QPushButton::clicked, this, [this] { ConfigurerImprimante(); });
  connect(ComboBoxListPrinters, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    // The combo may hold the line saying that no printer is available. It is disabled in that
    // case, and this test keeps that text from becoming a printer name.
    if (ComboBoxListPrinters->isEnabled() && !t.isEmpty()) ImprimanteGlobale().Printer().setPrinterName(t);
  });
  // NbCopies and Generer read EditNbCopies; the spin box takes part by writing its value there.
  connect(UpDown, &QSpinBox::valueChanged, this, [this](int v) { EditNbCopies->setText(QString::number(v)); });
  connect(BitBtnTampon, &QPushButton::clicked, this, [this] {
    // The code starts empty and reaches the label when the chooser returns true, so an abandoned
    // choice keeps the current watermark.
    std::string code;
    if (ChoisirTamponDialogue && ChoisirTamponDialogue(code)) SetTampon(code);
  });
  connect(BitBtnRAZTampon, &QPushButton::clicked, this, [this] { SetTampon(""); });
  connect(XPBitBtnGenerer, &QPushButton::clicked, this, [this] { Generer(); });
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { Annuler(); });

  // The print dialog is built if a printer exists at this moment; otherwise FPrintDialog stays
  // null and ConfigurerImprimante returns at once. The printer object is shared, so its copy count
  // is put back to 1 to keep an earlier count from carrying over.
  if (!ListerImprimantes().empty()) {
    FPrintDialog = new QPrintDialog(&ImprimanteGlobale().Printer(), this);
    FPrintDialog->setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    ImprimanteGlobale().Printer().setCopyCount(1);
  }
  ContexteImprimante->setVisible(false);
  ApresCreation();
}

TFormChoixEtats::~TFormChoixEtats() = default;

std::string TFormChoixEtats::NomDocument() const { return DeQ(EditNomDoc->text()); }
void TFormChoixEtats::SetNomDocument(const std::string& Valeur) { EditNomDoc->setText(VersQ(Valeur)); }

int TFormChoixEtats::NbSelectionnes() const {
  int n = 0;
  for (int i = 0; i < CheckListBoxEtats->count(); ++i) n += Coche(i) ? 1 : 0;
  return n;
}

int TFormChoixEtats::NbCopies() const { return LireNbCopies(DeQ(EditNbCopies->text())); }

std::string TFormChoixEtats::Tampon() const {
  // Turns the placeholder back into an empty code: after SetTampon("") the label reads "(aucun)"
  // and this returns "".
  const std::string t = DeQ(LabelTampon->text());
  return t == TexteAucunTampon ? std::string() : t;
}
void TFormChoixEtats::SetTampon(const std::string& Code) { LabelTampon->setText(Code.empty() ? TexteAucunTampon : VersQ(Code)); }
void TFormChoixEtats::SetEmailDossier(const std::string& Valeur) { LabelMail->setText(VersQ(Valeur)); }
bool TFormChoixEtats::Certifier() const { return CheckBoxCertifier->isChecked(); }
std::string TFormChoixEtats::CheminNomDuPDF() const { return DeQ(EditCheminNomPDF->text()); }
bool TFormChoixEtats::OuvrirPDF() const { return CheckBoxOuvrirPDF->isChecked(); }

bool TFormChoixEtats::Coche(int Index) const {
  // item returns null for a row outside the list, so an index of -1 or count() reads as unticked.
  // SetCoche relies on the same null to ignore such an index.
  const QListWidgetItem* i = CheckListBoxEtats->item(Index);
  return i && i->checkState() == Qt::Checked;
}
void TFormChoixEtats::SetCoche(int Index, bool Valeur) {
  if (QListWidgetItem* i = CheckListBoxEtats->item(Index)) i->setCheckState(Valeur ? Qt::Checked : Qt::Unchecked);
}

// Replaces the whole list, and the former ticks go with it. Ticks wanted in advance are set after
// this call; Initialisation leaves them alone.
void TFormChoixEtats::RemplirCheckListBox(const std::vector<std::string>& SL) {
  CheckListBoxEtats->clear();
  for (const std::string& s : SL) {
    // Passing the list to the constructor appends the item and gives the list ownership of it, so
    // clear deletes it later.
    auto* i = new QListWidgetItem(VersQ(s), CheckListBoxEtats);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    // The flag alone draws no box: Qt shows one when the item has a check state, so this call is
    // needed even though unticked looks like a default.
    i->setCheckState(Qt::Unchecked);
  }
}

// Puts the controls in their starting state while keeping the document list, its ticks and the
// document name. What is shown or enabled is settled here, before the registry is read, because
// ChargerRegistre looks at those states to decide what it may restore.
void TFormChoixEtats::Initialisation(const TChoixUtilImpression& Choix) {
  FChoixUtilImpression = Choix;
  CheckBoxImprimer->setChecked(false);
  CheckBoxGed->setChecked(false);
  RadioButtonGedAuto->setChecked(true);
  CheckBoxMail->setChecked(false);
  CheckBoxPdf->setChecked(false);
  ClicPdf();
  CheckBoxOuvrirPDF->setChecked(false);
  CheckBoxCertifier->setChecked(false);
  // With zero or one document there is nothing to pick, so the panel is hidden; from two on it is
  // shown. The pagination box needs both a visible list and FPaginer.
  const bool liste = CheckListBoxEtats->count() > 1;
  PanelEtats->setVisible(liste);
  CheckListBoxEtats->setVisible(liste);
  CheckBoxSelTout->setVisible(liste);
  CheckBoxPaginerSelection->setVisible(liste && FPaginer);
  // The hook may be unset, so it is tested before being called. An unset hook leaves sealing
  // disabled, just like one that answers false.
  CheckBoxCertifier->setEnabled(TServicesSortieEtats::SignovaInstalle && TServicesSortieEtats::SignovaInstalle());

  const std::vector<std::string> imprimantes = ListerImprimantes();
  // Without the block, adding the first line to the emptied combo would emit currentTextChanged,
  // and the handler would make that printer the current one before printerName is read below.
  ComboBoxListPrinters->blockSignals(true);
  ComboBoxListPrinters->clear();
  if (!imprimantes.empty()) {
    for (const std::string& n : imprimantes) ComboBoxListPrinters->addItem(VersQ(n));
    const int i = ComboBoxListPrinters->findText(ImprimanteGlobale().Printer().printerName());
    // findText gives -1 when the shared printer is not in the list, and the first line is then
    // shown. With printers A and B and B current, the index is 1.
    ComboBoxListPrinters->setCurrentIndex(i < 0 ? 0 : i);
    CheckBoxImprimer->setEnabled(true);
    ComboBoxListPrinters->setEnabled(true);
    XPBitBtnImprimantes->setVisible(true);
    ContexteImprimante->setVisible(false);
    EditNbCopies->setEnabled(true);
    UpDown->setEnabled(true);
  } else {
    CheckBoxImprimer->setEnabled(false);
    ComboBoxListPrinters->addItem("Aucune imprimante disponible");
    ComboBoxListPrinters->setEnabled(false);
    XPBitBtnImprimantes->setVisible(false);
    ContexteImprimante->setVisible(true);
    EditNbCopies->setEnabled(false);
    UpDown->setEnabled(false);
  }
  ComboBoxListPrinters->blockSignals(false);

  // Initialisation can run several times on one form. Dropping the earlier connection first leaves
  // a single one; with two, one click would run ClicSelTout twice.
  disconnect(CheckBoxSelTout, &QCheckBox::clicked, this, nullptr);
  // An empty list must not count as fully ticked, although 0 ticked out of 0 would satisfy the
  // equality; hence the separate count test.
  const bool tout = CheckListBoxEtats->count() > 0 && NbSelectionnes() == CheckListBoxEtats->count();
  CheckBoxSelTout->setChecked(tout);
  CheckBoxSelTout->setText(tout ? "Désélectionner tout" : "Sélectionner tout");
  connect(CheckBoxSelTout, &QCheckBox::clicked, this, [this] { ClicSelTout(); });
  SetTampon("");
  EditNbCopies->setText("1");
  // The owner's callback comes last, so it sees the finished state and can change it. Within
  // ShowModal it still precedes ChargerRegistre: disabling CheckBoxGed here keeps a stored tick
  // from coming back, whereas outside a macro a tick put on CheckBoxMail is overwritten by the
  // stored one.
  if (SurAfficher) SurAfficher(*this);
}

// Loading and saving both ask here, which keeps them on the same key. Owners that set no key share
// the general one.
std::string TFormChoixEtats::CheminRegistre() const { return FCheminEtats.empty() ? "Software\\VELTA-ROMIS" : FCheminEtats; }

void TFormChoixEtats::ChargerRegistre() {
  TRegistre r;
  r.SetChemin(CheminRegistre());
  r.Charger();
  // A box disabled by Initialisation or by the owner stays unticked whatever was stored, so a
  // machine without a printer does not open with printing selected.
  CheckBoxImprimer->setChecked(CheckBoxImprimer->isEnabled() && r.Champ("Imprimer", false).AsBoolean());
  CheckBoxGed->setChecked(CheckBoxGed->isEnabled() && r.Champ("Ged", false).AsBoolean());
  // Automatic is normally ticked at this point, and Qt refuses to untick the checked button of an
  // exclusive pair. With GedAuto false and GedManu true stored, this line changes nothing and the
  // next one moves the mark to manual.
  RadioButtonGedAuto->setChecked(r.Champ("GedAuto", true).AsBoolean());
  RadioButtonGedManuel->setChecked(r.Champ("GedManu", false).AsBoolean());
  CheckBoxMail->setChecked(r.Champ("Mail", false).AsBoolean());
  CheckBoxPdf->setChecked(r.Champ("Pdf", false).AsBoolean());
  ClicPdf();
  CheckBoxOuvrirPDF->setChecked(r.Champ("OuvrirPdf", false).AsBoolean());
  // isHidden fits here because the form is not on screen yet: isVisible would be false for its
  // children in any case, while isHidden reflects the setVisible call made in Initialisation.
  CheckBoxPaginerSelection->setChecked(!CheckBoxPaginerSelection->isHidden() && r.Champ("Paginer", false).AsBoolean());
  // The path is written under the guard; otherwise CheminPDFChange would replace the owner's
  // document name with one drawn from the path.
  FMajEnCours = true;
  EditCheminNomPDF->setText(
      VersQ(CheminPDFInitial(r.Champ("CheminPDF", KELChemin::CheminBureau()).AsString(), KELChemin::CheminBureau(), NomDocument())));
  FMajEnCours = false;
}

void TFormChoixEtats::EnregistrerRegistre() {
  TRegistre r;
  r.SetChemin(CheminRegistre());
  r.Charger();
  r.Champ("Imprimer", false).SetAsBoolean(CheckBoxImprimer->isChecked());
  r.Champ("Ged", false).SetAsBoolean(CheckBoxGed->isChecked());
  r.Champ("GedAuto", true).SetAsBoolean(RadioButtonGedAuto->isChecked());
  r.Champ("GedManu", false).SetAsBoolean(RadioButtonGedManuel->isChecked());
  r.Champ("Mail", false).SetAsBoolean(CheckBoxMail->isChecked());
  r.Champ("Pdf", false).SetAsBoolean(CheckBoxPdf->isChecked());
  r.Champ("OuvrirPdf", false).SetAsBoolean(CheckBoxOuvrirPDF->isChecked());
  // The path goes through DossierPDFMemorise before being stored, and on the next opening
  // CheminPDFInitial receives the result together with the document name of that moment.
  r.Champ("CheminPDF", "").SetAsString(DossierPDFMemorise(CheminNomDuPDF()));
  // When the option was not offered, its box says nothing about the user's wish, so the stored
  // field is not written.
  if (!CheckBoxPaginerSelection->isHidden()) r.Champ("Paginer", false).SetAsBoolean(CheckBoxPaginerSelection->isChecked());
  r.Enregistrer();
}

// Returns the modal result; the owner then reads the choices through the accessors. A macro replay
// skips the registry and so starts from the defaults set by Initialisation, independent of what
// the user last ticked.
int TFormChoixEtats::ShowModal() {
  Initialisation({});
  if (!KELMacro::MacroEnCours()) ChargerRegistre();
  // Sizing waits until visibility is settled: with the list the height is 600, and without it
  // adjustSize fits the form to the remaining controls.
  if (!PanelEtats->isHidden()) resize(width(), 600);
  else adjustSize();
  // Arms Fermeture for this showing. It runs after the loop whatever the result, so the controls
  // are stored after a cancel as well as after an OK.
  FFermee = false;
  TFormeModaleQt forme(*this);
  const int r = KELModal::Executer(forme);
  Fermeture();
  return r;
}

void TFormChoixEtats::Fermeture() {
  if (FFermee) return;
  FFermee = true;
  if (!KELMacro::MacroEnCours()) EnregistrerRegistre();
  disconnect(CheckBoxSelTout, &QCheckBox::clicked, this, nullptr);
}

// A refusal leaves the form open and FChoixUtilImpression as it was; acceptance replaces it before
// closing with mrOk. The password is taken before the checks, so it is updated in both cases.
bool TFormChoixEtats::Generer() {
  FMotDePasse = DeQ(EditMDP->text());
  TEtatChoixEtats e;
  e.ListeVisible = !CheckListBoxEtats->isHidden();
  e.NbCoches = NbSelectionnes();
  e.Imprimer = CheckBoxImprimer->isChecked();
  e.Ged = CheckBoxGed->isChecked();
  e.GedAuto = RadioButtonGedAuto->isChecked();
  e.GedManuel = RadioButtonGedManuel->isChecked();
  e.Mail = CheckBoxMail->isChecked();
  e.Pdf = CheckBoxPdf->isChecked();
  e.Certifier = CheckBoxCertifier->isChecked();
  e.NbCopies = DeQ(EditNbCopies->text());
  e.CheminPDF = CheminNomDuPDF();
  e.MacroEnCours = KELMacro::MacroEnCours();
  // The rules ask their yes/no questions through this callback, and a result other than mrYes
  // counts as no.
  const TResultatGenerer r = VerifierChoixEtats(e, [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
  });
  for (const std::string& refus : r.Refus) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
  // Done before the acceptance test, so the field shows the corrected count whether or not the
  // choices are accepted.
  if (r.CopiesRemisesA1) {
    EditNbCopies->setFocus();
    EditNbCopies->setText("1");
  }
  if (!r.Accepte()) return false;
  FChoixUtilImpression = r.Choix;
  FermerAvecResultat(mrOk);
  return true;
}

void TFormChoixEtats::Annuler() {
  // Emptied before closing, so an owner that reads ChoixUtilImpression after a cancel finds no
  // output, even if Initialisation had been given some.
  FChoixUtilImpression = {};
  FermerAvecResultat(mrCancel);
}

void TFormChoixEtats::ClicPdf() {
  const bool pdf = CheckBoxPdf->isChecked();
  EditCheminNomPDF->setEnabled(pdf);
  XPBitBtnCheminPDF->setEnabled(pdf);
  CheckBoxOuvrirPDF->setEnabled(pdf);
}

void TFormChoixEtats::ClicSelTout() {
  // clicked arrives after the box has changed, so isChecked is already the new state. The caption
  // then announces what the next click will do.
  const bool tout = CheckBoxSelTout->isChecked();
  CheckBoxSelTout->setText(tout ? "Désélectionner tout" : "Sélectionner tout");
  for (int i = 0; i < CheckListBoxEtats->count(); ++i) SetCoche(i, tout);
}

void TFormChoixEtats::NomDocChange() {
  // Leaves at once when the change comes from code that already holds the guard, such as
  // CheminPDFChange writing the name. Without it the two handlers would answer each other and
  // could alter the text being typed.
  if (FMajEnCours) return;
  FMajEnCours = true;
  EditCheminNomPDF->setText(VersQ(CheminPDFSelonNomDocument(CheminNomDuPDF(), NomDocument())));
  FMajEnCours = false;
}

void TFormChoixEtats::CheminPDFChange() {
  if (FMajEnCours) return;
  FMajEnCours = true;
  EditNomDoc->setText(VersQ(NomSansExtension(CheminNomDuPDF())));
  FMajEnCours = false;
}

void TFormChoixEtats::ParcourirPDF() {
  const std::string chemin = Trim(CheminNomDuPDF());
  std::string dossier = DossierDuChemin(chemin);
  if (dossier.empty() || !RepertoireValide(dossier)) dossier = KELChemin::CheminBureau();
  const QString choisi = QFileDialog::getSaveFileName(
      this, QString(), VersQ(dossier + "/" + KELFichier::SupprimerCaracteresInterdit(NomDuChemin(chemin))),
      "Fichiers pdf (*.pdf)");
  // An empty result means the dialog was cancelled, and the path is kept. The extension test
  // ignores case: "bilan" becomes "bilan.pdf", while "bilan.PDF" stays as it is.
  if (!choisi.isEmpty()) EditCheminNomPDF->setText(choisi.endsWith(".pdf", Qt::CaseInsensitive) ? choisi : choisi + ".pdf");
}

void TFormChoixEtats::ConfigurerImprimante() {
  if (!FPrintDialog) return;
  TDialogueImpressionChoix d(*FPrintDialog);
  ExecuterDialogueImpression(d);
  // The dialog may have changed the shared printer, so the combo is brought back in line with it.
  // A name missing from the combo leaves the selection alone.
  const int i = ComboBoxListPrinters->findText(ImprimanteGlobale().Printer().printerName());
  if (i >= 0) ComboBoxListPrinters->setCurrentIndex(i);
}

bool TFormChoixEtats::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == CheckListBoxEtats && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    // currentRow is -1 when no row is current; the key then changes nothing but is still consumed.
    const int l = CheckListBoxEtats->currentRow();
    if (l >= 0) {
      SetCoche(l, !Coche(l));
      // Moving down lets the user tick a series by pressing space repeatedly. With three rows,
      // space on row 0 goes on to row 1, and on row 2 the position stays, since 3 is not below 3.
      if (l + 1 < CheckListBoxEtats->count()) CheckListBoxEtats->setCurrentRow(l + 1);
    }
    // Consuming the key matters: passed on, it would reach the list's own handling of the space
    // bar, which would toggle whichever row is current by then.
    return true;
  }
  return TFicheMacro::eventFilter(Objet, Evenement);
}

}  // namespace kel
