/*
 * Lets the user choose how a document is output, checks that choice and hands it over as a
 * TChoixSorties. Showing the form runs Preparer, which resets the controls, restores the stored
 * choices and fills the printer list, so the document name and registry key have to be set
 * earlier. The generate button calls Generer, which refuses, asks or accepts, and the button's
 * handler closes the form on acceptance. Choix then joins values frozen by Generer with others
 * read live from the controls. Printer settings go to the shared printer of ImprimanteGlobale.
 */
#include "reports/ui/U_FormChoixImpression.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "reports/U_Signova.h"
#include "reports/ui/TImprimante.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

void AvertirChoix(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// Folder and file name of a path typed with either separator.
void SeparerChemin(const std::string& Chemin, std::string& Dossier, std::string& Nom) {
  // The last separator of either kind wins: "C:\Docs/Bilan.pdf" gives "C:\Docs" and "Bilan.pdf". A
  // bare "Bilan.pdf" has an empty folder, and "C:/Docs/" has an empty name.
  const size_t pos = Chemin.find_last_of("/\\");
  if (pos == std::string::npos) {
    Dossier.clear();
    Nom = Chemin;
  } else {
    // Dossier is written before Chemin is read again for the name, so a caller must not pass the
    // same string as both.
    Dossier = Chemin.substr(0, pos);
    Nom = Chemin.substr(pos + 1);
  }
}

std::string SansExtension(const std::string& Nom) {
  // Cuts at the last dot alone: "Bilan.v2.pdf" gives "Bilan.v2". A name without a dot comes back
  // whole.
  const size_t point = Nom.find_last_of('.');
  return point == std::string::npos ? Nom : Nom.substr(0, point);
}

// Removes what a doubled separator leaves behind: SeparerChemin turns "/srv/docs//Bilan.pdf" into
// the folder "/srv/docs/", which becomes "/srv/docs" here. The size test keeps a lone "/" from
// being reduced to nothing.
std::string SansSeparateurFinal(std::string Dossier) {
  while (Dossier.size() > 1 && (Dossier.back() == '/' || Dossier.back() == '\\')) Dossier.pop_back();
  return Dossier;
}

// Adapter that lets ExecuterDialogueImpression drive a Qt print dialog. Printer and copies are
// written to the shared printer straight away, and the dialog is created on that printer in
// Executer, so it opens with the values set before.
class TDialogueImpressionQt : public IDialogueImpression {
public:
  explicit TDialogueImpressionQt(QWidget* Parent) : FParent(Parent) {}
  std::vector<std::string> Imprimantes() const override {
    std::vector<std::string> noms;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) noms.push_back(n.toStdString());
    return noms;
  }
  void ChoisirImprimante(int index) override {
    const auto noms = Imprimantes();
    // The names are listed again at each call, so the index is checked against the printers
    // present now; one outside the list leaves the printer unchanged.
    if (index >= 0 && static_cast<size_t>(index) < noms.size())
      ImprimanteGlobale().Printer().setPrinterName(QString::fromStdString(noms[static_cast<size_t>(index)]));
  }
  void DefinirCopies(int copies) override { ImprimanteGlobale().Printer().setCopyCount(copies); }
  bool Executer() override {
    QPrintDialog dialogue(&ImprimanteGlobale().Printer(), FParent);
    dialogue.setOption(QAbstractPrintDialog::PrintCollateCopies);
    return ExecuterModal(dialogue) == QDialog::Accepted;
  }

private:
  QWidget* FParent;
};

}  // namespace

bool ExecuterDialogueImpressionQt(QWidget* Parent) {
  TDialogueImpressionQt dialogue(Parent);
  return ExecuterDialogueImpression(dialogue);
}

TFormChoixImpression::TFormChoixImpression(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormChoixImpression");
  setWindowTitle("Génération de document");
  auto* principal = new QVBoxLayout(this);

  principal->addWidget(new QLabel("Nom du document", this));
  EditNomDocument = new QLineEdit(this);
  EditNomDocument->setObjectName("EditNomDocument");
  principal->addWidget(EditNomDocument);

  auto* imprimer = new QGroupBox(this);
  auto* gi = new QGridLayout(imprimer);
  CheckBoxImprimer = new QCheckBox("Imprimer", imprimer);
  CheckBoxImprimer->setObjectName("CheckBoxImprimer");
  ComboBoxImprimante = new QComboBox(imprimer);
  ComboBoxImprimante->setObjectName("ComboBoxImprimante");
  BtnConfiguration = new QPushButton("Configuration", imprimer);
  BtnConfiguration->setObjectName("BtnConfiguration");
  ImageImprimante = new QLabel("!", imprimer);
  ImageImprimante->setObjectName("ImageImprimante");
  ImageImprimante->setToolTip(
      "L'impression n'est pas disponible car aucune imprimante n'a été détectée. Veuillez résoudre ce problème afin "
      "d'avoir accès à l'impression de vos documents.");
  ImageImprimante->hide();
  gi->addWidget(CheckBoxImprimer, 0, 0);
  gi->addWidget(ImageImprimante, 0, 1);
  gi->addWidget(ComboBoxImprimante, 1, 0);
  gi->addWidget(BtnConfiguration, 1, 1);
  principal->addWidget(imprimer);

  auto* pdf = new QGroupBox(this);
  auto* gp = new QGridLayout(pdf);
  CheckBoxPDF = new QCheckBox("Enregistrer au format PDF", pdf);
  CheckBoxPDF->setObjectName("CheckBoxPDF");
  EditChemin = new QLineEdit(pdf);
  EditChemin->setObjectName("EditChemin");
  BtnParcourir = new QPushButton("...", pdf);
  BtnParcourir->setObjectName("BtnParcourir");
  CheckBoxOuvrirPDF = new QCheckBox("Ouvrir le fichier après génération", pdf);
  CheckBoxOuvrirPDF->setObjectName("CheckBoxOuvrirPDF");
  gp->addWidget(CheckBoxPDF, 0, 0);
  gp->addWidget(new QLabel("Sélectionner les nom et chemin d'enregistrement du fichier", pdf), 1, 0);
  gp->addWidget(EditChemin, 2, 0);
  gp->addWidget(BtnParcourir, 2, 1);
  gp->addWidget(CheckBoxOuvrirPDF, 3, 0);
  principal->addWidget(pdf);

  auto* ged = new QGroupBox(this);
  auto* gg = new QGridLayout(ged);
  CheckBoxGED = new QCheckBox("Classer le document dans KEL GED", ged);
  CheckBoxGED->setObjectName("CheckBoxGED");
  RadioButtonAuto = new QRadioButton("Automatique", ged);
  RadioButtonAuto->setObjectName("RadioButtonAuto");
  RadioButtonManuel = new QRadioButton("Manuel", ged);
  RadioButtonManuel->setObjectName("RadioButtonManuel");
  // The pair shares the group box as parent, which makes it exclusive in Qt: ticking manual is
  // enough to untick automatic.
  RadioButtonAuto->setChecked(true);
  gg->addWidget(CheckBoxGED, 0, 0);
  gg->addWidget(RadioButtonAuto, 1, 0);
  gg->addWidget(RadioButtonManuel, 1, 1);
  principal->addWidget(ged);

  CheckBoxMail = new QCheckBox("Envoyer par e-mail", this);
  CheckBoxMail->setObjectName("CheckBoxMail");
  LabelEmail = new QLabel(this);
  LabelEmail->setObjectName("LabelEmail");
  principal->addWidget(CheckBoxMail);
  principal->addWidget(LabelEmail);
  CheckBoxCertifier = new QCheckBox("Sceller les documents", this);
  CheckBoxCertifier->setObjectName("CheckBoxCertifier");
  principal->addWidget(CheckBoxCertifier);
  principal->addWidget(new QLabel("Mot de passe (vide = pas de mot de passe) :", this));
  EditMotDePasse = new QLineEdit(this);
  EditMotDePasse->setObjectName("EditMotDePasse");
  EditMotDePasse->setEchoMode(QLineEdit::Password);
  principal->addWidget(EditMotDePasse);

  auto* boutons = new QHBoxLayout();
  XPBitBtnAnnuler = new QPushButton("&Annuler", this);
  XPBitBtnAnnuler->setObjectName("XPBitBtnAnnuler");
  XPBitBtnGenerer = new QPushButton("Générer", this);
  XPBitBtnGenerer->setObjectName("XPBitBtnGenerer");
  XPBitBtnGenerer->setDefault(true);
  boutons->addStretch();
  boutons->addWidget(XPBitBtnAnnuler);
  boutons->addWidget(XPBitBtnGenerer);
  principal->addLayout(boutons);

  // toggled also fires when code changes the box, so restoring a stored tick updates the dependent
  // controls too.
  connect(CheckBoxPDF, &QCheckBox::toggled, this, [this] { SuivreCasePDF(); });
  connect(CheckBoxOuvrirPDF, &QCheckBox::clicked, this, [this] { SuivreCasePDF(); });
  // textEdited reports typing and not setText, so the handlers can write to each other's field
  // without starting a loop. The other side of this is that a path set by code must be followed by
  // an explicit CheminModifie, as in Parcourir.
  connect(EditNomDocument, &QLineEdit::textEdited, this, [this] { NomDocumentModifie(); });
  connect(EditChemin, &QLineEdit::textEdited, this, [this] { CheminModifie(); });
  connect(BtnParcourir, &QPushButton::clicked, this, [this] { Parcourir(); });
  // activated comes from a user's pick and not from clear or addItems, so RemplirImprimantes can
  // rebuild the list without altering the shared printer. The enabled test keeps the "no printer"
  // line from being taken as a name.
  connect(ComboBoxImprimante, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (ComboBoxImprimante->isEnabled() && i >= 0)
      ImprimanteGlobale().Printer().setPrinterName(ComboBoxImprimante->itemText(i));
  });
  connect(BtnConfiguration, &QPushButton::clicked, this, [this] {
    ExecuterDialogueImpressionQt(this);
    // Rebuilding the list selects the printer the dialog may just have set, and picks up printers
    // that have come or gone meanwhile.
    RemplirImprimantes();
  });
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { Annuler(); });
  connect(XPBitBtnGenerer, &QPushButton::clicked, this, [this] {
    // Generer reports acceptance without closing anything; closing belongs to this handler. A
    // refusal leaves the form open for correction.
    if (Generer()) done(QDialog::Accepted);
  });
}

std::string TFormChoixImpression::NomDocument() const { return EditNomDocument->text().toStdString(); }

void TFormChoixImpression::SetNomDocument(const std::string& Valeur) {
  EditNomDocument->setText(QString::fromStdString(Valeur));
}

void TFormChoixImpression::SetEmailDossier(const std::string& Valeur) {
  LabelEmail->setText(QString::fromStdString(Valeur));
}

bool TFormChoixImpression::Certifier() const { return CheckBoxCertifier->isChecked(); }
std::string TFormChoixImpression::CheminNomDuPDF() const { return EditChemin->text().toStdString(); }
bool TFormChoixImpression::OuvrirPDF() const { return CheckBoxOuvrirPDF->isChecked(); }

void TFormChoixImpression::ActiverGED(bool Actif) {
  CheckBoxGED->setEnabled(Actif);
  RadioButtonAuto->setEnabled(Actif);
  RadioButtonManuel->setEnabled(Actif);
  // Unticking goes with disabling, because Generer reads the tick and does not look at whether the
  // box is enabled. Preparer respects the disabled state and does not restore a stored tick.
  if (!Actif) CheckBoxGED->setChecked(false);
}

void TFormChoixImpression::showEvent(QShowEvent* Event) {
  // Runs ahead of the base handler, so the controls are ready when the form appears. Showing the
  // form again resets the ticks, so choices set by code before showing do not last.
  Preparer();
  QDialog::showEvent(Event);
}

void TFormChoixImpression::SuivreCasePDF() {
  const bool pdf = CheckBoxPDF->isChecked();
  EditChemin->setEnabled(pdf);
  BtnParcourir->setEnabled(pdf);
  CheckBoxOuvrirPDF->setEnabled(pdf);
}

// Rebuilds the combo and sets what depends on having a printer. Both branches set the same
// controls in opposite ways, so the form recovers when a printer appears between two calls.
void TFormChoixImpression::RemplirImprimantes() {
  ComboBoxImprimante->clear();
  const QStringList noms = QPrinterInfo::availablePrinterNames();
  if (noms.isEmpty()) {
    // Unticking matters as much as disabling: a stored print choice restored by Preparer would
    // otherwise still be seen by Generer.
    CheckBoxImprimer->setChecked(false);
    CheckBoxImprimer->setEnabled(false);
    ComboBoxImprimante->addItem(TexteAucuneImprimante);
    ComboBoxImprimante->setEnabled(false);
    BtnConfiguration->hide();
    ImageImprimante->show();
    return;
  }
  CheckBoxImprimer->setEnabled(true);
  ComboBoxImprimante->setEnabled(true);
  BtnConfiguration->show();
  ImageImprimante->hide();
  ComboBoxImprimante->addItems(noms);
  QString courante = ImprimanteGlobale().Printer().printerName();
  // The selection falls back in steps: the shared printer's name, then the system default if that
  // name is empty, then the first line if the name is not listed. With A and B listed and a
  // current printer C, findText gives -1 and A is shown.
  if (courante.isEmpty()) courante = QPrinterInfo::defaultPrinterName();
  const int index = ComboBoxImprimante->findText(courante);
  ComboBoxImprimante->setCurrentIndex(index < 0 ? 0 : index);
}

// Resets first, restores second, and fills the printers last. That order lets RemplirImprimantes
// withdraw a restored print tick when there is no printer.
void TFormChoixImpression::Preparer() {
  FChoix = {cuiAucun};
  CheckBoxImprimer->setChecked(false);
  CheckBoxGED->setChecked(false);
  CheckBoxMail->setChecked(false);
  CheckBoxPDF->setChecked(false);
  CheckBoxCertifier->setChecked(false);
  RadioButtonAuto->setChecked(true);
  SuivreCasePDF();
  // During a macro, or without a key, the form keeps the plain defaults, and the PDF path stays as
  // it was.
  if (!KELMacro::MacroEnCours() && !FCheminEtats.empty()) {
    TRegistre registre;
    registre.SetChemin(FCheminEtats);
    registre.Charger();
    CheckBoxImprimer->setChecked(registre.Champ("Imprimer", false).AsBoolean());
    // The box may have been switched off through ActiverGED, and a stored tick must not bring the
    // option back.
    if (CheckBoxGED->isEnabled()) CheckBoxGED->setChecked(registre.Champ("Ged", false).AsBoolean());
    // Automatic was ticked above, and Qt does not untick the checked button of an exclusive pair.
    // With false stored here and true for GedManu, it is the next line that moves the mark.
    RadioButtonAuto->setChecked(registre.Champ("GedAuto", true).AsBoolean());
    RadioButtonManuel->setChecked(registre.Champ("GedManu", false).AsBoolean());
    CheckBoxMail->setChecked(registre.Champ("Mail", false).AsBoolean());
    CheckBoxPDF->setChecked(registre.Champ("Pdf", false).AsBoolean());
    CheckBoxOuvrirPDF->setChecked(registre.Champ("OuvrirPdf", false).AsBoolean());
    FEnEcriture = true;
    EditChemin->setText(QString::fromStdString(CheminPDFInitial(registre.Champ("CheminPDF", "").AsString(),
                                                                KELChemin::CheminBureau(),
                                                                KELFichier::SupprimerCaracteresInterdit(NomDocument()))));
    FEnEcriture = false;
    SuivreCasePDF();
  }
  RemplirImprimantes();
  CheckBoxCertifier->setEnabled(SignovaInstalle());
}

// Keeps the folder and replaces the file name: with "/docs/Ancien.pdf" in the path, typing "Bilan"
// gives "/docs/Bilan.pdf", and with no folder it gives "Bilan.pdf". Forbidden characters are
// removed from the file name, while the document name keeps them.
void TFormChoixImpression::NomDocumentModifie() {
  if (FEnEcriture) return;
  std::string dossier, nom;
  SeparerChemin(CheminNomDuPDF(), dossier, nom);
  FEnEcriture = true;
  const std::string fichier = KELFichier::SupprimerCaracteresInterdit(NomDocument()) + ".pdf";
  EditChemin->setText(QString::fromStdString(dossier.empty() ? fichier : dossier + "/" + fichier));
  FEnEcriture = false;
}

// The reverse of NomDocumentModifie: a path edited to "/docs/Bilan.pdf" sets the document name to
// "Bilan".
void TFormChoixImpression::CheminModifie() {
  if (FEnEcriture) return;
  std::string dossier, nom;
  SeparerChemin(CheminNomDuPDF(), dossier, nom);
  FEnEcriture = true;
  EditNomDocument->setText(QString::fromStdString(SansExtension(nom)));
  FEnEcriture = false;
}

void TFormChoixImpression::Parcourir() {
  std::string dossier, nom;
  SeparerChemin(CheminNomDuPDF(), dossier, nom);
  // With an error_code, is_directory returns false on a failure where the other overload would
  // throw, so an unreadable path simply leads to the fallback folder.
  std::error_code ec;
  if (dossier.empty() || !std::filesystem::is_directory(dossier, ec)) dossier = KELChemin::CheminBureau();
  QFileDialog dialogue(this, QString(), QString::fromStdString(dossier), "Fichiers pdf (*.pdf)");
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  // Qt adds this suffix when the user types a name without one.
  dialogue.setDefaultSuffix("pdf");
  dialogue.selectFile(QString::fromStdString(KELFichier::SupprimerCaracteresInterdit(nom)));
  if (ExecuterModal(dialogue) == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()) {
    EditChemin->setText(dialogue.selectedFiles().first());
    // setText does not emit textEdited, so the document name has to be updated by hand.
    CheminModifie();
  }
}

// The outputs and the password are those recorded by the last Generer; path, name, sealing and
// opening are read from the controls at the time of the call. Reading it before Generer has
// accepted gives no confirmed output.
TChoixSorties TFormChoixImpression::Choix() const {
  TChoixSorties c;
  c.Choix = FChoix;
  c.Certifier = Certifier();
  c.MotDePasse = FMotDePasse;
  c.CheminNomDuPDF = CheminNomDuPDF();
  c.OuvrirPDF = OuvrirPDF();
  c.NomDocument = NomDocument();
  return c;
}

void TFormChoixImpression::Annuler() {
  FChoix = {cuiAucun};
  // Closes with 2, which differs from both QDialog::Accepted (1) and QDialog::Rejected (0), so a
  // caller should compare with Accepted to detect success.
  done(2);
}

// Qt sends the Escape key and the window's close button here, so these exits also clear the choice
// and return the same result as the cancel button.
void TFormChoixImpression::reject() { Annuler(); }

bool TFormChoixImpression::Generer() {
  FMotDePasse = EditMotDePasse->text().toStdString();
  // Cleared before the checks, so an early return leaves no choice from a previous attempt. The
  // new set is built in a local variable and copied to FChoix at the very end.
  FChoix = TChoixUtilImpression();
  const bool imprimer = CheckBoxImprimer->isChecked();
  const bool ged = CheckBoxGED->isChecked();
  const bool mail = CheckBoxMail->isChecked();
  const bool pdf = CheckBoxPDF->isChecked();
  if (!imprimer && !ged && !mail && !pdf) {
    AvertirChoix("Vous devez au moins sélectionner un choix !");
    return false;
  }
  // Sealing needs an electronic output. Print with sealing alone is refused, while print, PDF and
  // sealing together go on to the confirmation below.
  if (imprimer && !ged && !mail && !pdf && CheckBoxCertifier->isChecked()) {
    AvertirChoix("L'option \"Certifier/Signer\" est compatible avec les sélections \"Classer dans la GED - Envoyer "
                 "par e-mail - Enregister au format PDF\" !");
    return false;
  }
  // The question comes up when paper is combined with another output; printing alone goes through
  // without it. An answer other than yes stops here, before anything is stored.
  if (imprimer && (ged || mail || pdf) &&
      KelMessageDlg::Afficher(
          "Attention ! Votre sélection inclut l'option \"Imprimer\", êtes-vous sûr de vouloir continuer ?",
          mtConfirmation, mbYesNo) != mrYes)
    return false;
  TChoixUtilImpression choix;
  if (imprimer) choix.Ajouter(cuiImprimer);
  if (ged) {
    // Filing adds two entries: this one in both cases, plus one for the manual or automatic mode.
    choix.Ajouter(cuiGEDAutreDossier);
    choix.Ajouter(RadioButtonManuel->isChecked() ? cuiGEDManuelle : cuiGEDAuto);
  }
  if (mail) choix.Ajouter(cuiEMail);
  const bool macro = KELMacro::MacroEnCours();
  std::string dossier;
  if (pdf) {
    // A macro replay skips the path checks and message boxes and leaves the path field untouched;
    // the PDF output is still added.
    if (!macro) {
      std::string nom;
      SeparerChemin(Trim(CheminNomDuPDF()), dossier, nom);
      dossier = SansSeparateurFinal(dossier);
      nom = KELFichier::SupprimerCaracteresInterdit(nom);
      // Rebuilt from the cleaned parts with a forward slash: "/srv/docs//Bilan.pdf" becomes
      // "/srv/docs/Bilan.pdf". The tests below go from missing folder to absent folder to missing
      // name, so the user is told the first cause.
      const std::string complet = dossier + "/" + nom;
      std::error_code ec;
      if (dossier.empty()) {
        AvertirChoix("Vous devez renseigner le chemin d'enregistrement du fichier PDF !");
        return false;
      }
      if (!std::filesystem::is_directory(dossier, ec)) {
        AvertirChoix("Le chemin d'enregistrement du fichier PDF n'existe pas !");
        return false;
      }
      if (nom.empty()) {
        AvertirChoix("Vous devez renseigner le nom du fichier PDF !");
        return false;
      }
      // Reached with an existing folder and a non-empty name, so a refusal here concerns access to
      // the file itself.
      if (!KELChemin::CheminEstAccessible(complet, true)) {
        AvertirChoix("Impossible d'enregistrer le fichier \"" + complet + "\" !");
        return false;
      }
      FEnEcriture = true;
      // The checked path replaces what was typed, because Choix and the registry step below both
      // read it back from this field.
      EditChemin->setText(QString::fromStdString(complet));
      FEnEcriture = false;
    }
    choix.Ajouter(cuiPDF);
  }
  // Saving comes after the last possible refusal, so a refused or cancelled form leaves the stored
  // choices as they were.
  if (!macro) {
    TRegistre registre;
    if (!FCheminEtats.empty()) registre.SetChemin(FCheminEtats);
    registre.Champ("Imprimer", false).SetAsBoolean(imprimer);
    registre.Champ("Ged", false).SetAsBoolean(ged);
    registre.Champ("GedAuto", true).SetAsBoolean(RadioButtonAuto->isChecked());
    registre.Champ("GedManu", false).SetAsBoolean(RadioButtonManuel->isChecked());
    registre.Champ("Mail", false).SetAsBoolean(mail);
    registre.Champ("Pdf", false).SetAsBoolean(pdf);
    registre.Champ("OuvrirPdf", false).SetAsBoolean(CheckBoxOuvrirPDF->isChecked());
    // Without the PDF output an empty text is stored, which drops the remembered folder. With it,
    // the path comes from the field that was just rewritten.
    registre.Champ("CheminPDF", "").SetAsString(pdf ? DossierPDFMemorise(EditChemin->text().toStdString()) : std::string());
    registre.Enregistrer();
  }
  FChoix = choix;
  return true;
}

}  // namespace kel
