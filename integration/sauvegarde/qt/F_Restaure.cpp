// The dossier restore window (see F_Restaure.h).
#include "integration/sauvegarde/qt/F_Restaure.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/ChoixNoeudGED.h"
#include "ui/qt/TFormErreurs.h"
#include "integration/sauvegarde/qt/F_RestaureChoix.h"

namespace kel {

namespace fs = std::filesystem;

// Builds the widgets, then the layouts, then the connections. The handlers hang on clicked, which
// Qt emits for a user's click but not for setChecked, so code that ticks a button itself must also
// call ChoisirElement or AppliquerReglesGED when it wants their effects.
TFormRestaure::TFormRestaure(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormRestaure");
  setWindowTitle("Restauration");
  auto* elements = new QGroupBox(" Eléments à restaurer", this);
  RadioButtonDossier = new QRadioButton("&Dossier", elements);
  RadioButtonCommuns = new QRadioButton("&Communs", elements);
  RadioButtonPlaquettePerso = new QRadioButton("Plaquette Personnalisée", elements);
  RadioButtonGuideRevPerso = new QRadioButton("Guide de révision Personnalisé", elements);
  RadioButtonBasePaieVR = new QRadioButton("Base Paie standard", elements);
  RadioButtonBasePaiePerso = new QRadioButton("Base Paie Personnalisée", elements);
  auto* le = new QVBoxLayout(elements);
  for (QRadioButton* b : {RadioButtonDossier, RadioButtonCommuns, RadioButtonPlaquettePerso, RadioButtonGuideRevPerso,
                          RadioButtonBasePaieVR, RadioButtonBasePaiePerso}) {
    le->addWidget(b);
    // A click on the button already ticked runs ChoisirElement again. With no dossier open, that
    // is how the user gets back to the code dialog after cancelling it.
    connect(b, &QRadioButton::clicked, this, [this, b] { ChoisirElement(b); });
  }
  CheckBoxPasRestaureSignal = new QCheckBox("Ne pas mettre à jour la signalétique si le dossier existe", elements);
  CheckBoxPasRestaureSignal->setToolTip("Seules les dates d'exercice sont restaurées.");
  CheckBoxPasRestaurerLiensGED = new QCheckBox("Ne pas restaurer les liens GED", elements);
  CheckBoxPasRestaurerLiensGEDHisto = new QCheckBox("Ne pas restaurer les liens GED sur l'historique", elements);
  CheckBoxDocumentsGED = new QCheckBox("Dossier avec ses documents GED", elements);
  CheckBoxDocumentsGED->setToolTip("Restaure le dossier ainsi que tous les documents présents dans le répertoire et "
                                   "restaure le lien avec la GED");
  CheckBoxDocumentsGED->setEnabled(false);
  CheckBoxPasRestaurerLiensGED->setToolTip("Les références de documents stockés dans la GED ne seront pas restaurées.");
  CheckBoxModelesCabinet = new QCheckBox("Modèles plaquette cabinet", elements);
  CheckBoxModelesCabinet->setEnabled(false);
  for (QCheckBox* c : {CheckBoxPasRestaureSignal, CheckBoxPasRestaurerLiensGED, CheckBoxPasRestaurerLiensGEDHisto,
                       CheckBoxDocumentsGED, CheckBoxModelesCabinet})
    le->addWidget(c);

  auto* fichier = new QGroupBox(this);
  EditCheminFichierSauvegarde = new QLineEdit(fichier);
  // Read-only, so the path changes only through the folder button, ChoisirElement and ShowModal,
  // and each of them decides what file name follows the folder.
  EditCheminFichierSauvegarde->setReadOnly(true);
  EditCheminFichierSauvegarde->setMaxLength(250);
  ButtonChoixChemin = new QPushButton("...", fichier);
  MemoCommentaire = new QPlainTextEdit(fichier);
  MemoCommentaire->setReadOnly(true);
  ProgressBar = new QProgressBar(fichier);
  MemoFichier = new QPlainTextEdit(fichier);
  MemoFichier->setReadOnly(true);
  auto* lf = new QVBoxLayout(fichier);
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(EditCheminFichierSauvegarde, 1);
  ligne->addWidget(ButtonChoixChemin);
  lf->addLayout(ligne);
  lf->addWidget(MemoCommentaire);
  lf->addWidget(ProgressBar);
  lf->addWidget(MemoFichier);

  PanneauAvance = new QGroupBox("GED", this);
  EditRepertoireGED = new QLineEdit(PanneauAvance);
  EditRepertoireGED->setReadOnly(true);
  EditRepertoireGED->setMaxLength(250);
  ButtonRepertoireGED = new QPushButton("...", PanneauAvance);
  CheckBoxSynchronisationGED = new QCheckBox("Reprendre la synchronisation des documents GED", PanneauAvance);
  CheckBoxSynchronisationGED->setToolTip("Reprend la synchronisation des documents GED sans restaurer le dossier. A "
                                         "utiliser dans le cas d'un arrêt pendant une restauration des documents");
  CheckBoxDocCrypte = new QCheckBox("Décrypter les documents récupérés", PanneauAvance);
  CheckBoxDocCrypte->setToolTip("Cette option est à employer uniquement dans le cas où la sauvegarde avec documents "
                                "GED a été faite avec le cryptage de documents.");
  auto* plan = new QGroupBox("Plan classement des documents", PanneauAvance);
  EditPlanClassement = new QLineEdit(plan);
  EditPlanClassement->setReadOnly(true);
  ButtonPlanClassement = new QPushButton("Plan classement...", plan);
  ButtonPlanClassement->setToolTip("Sélectionner un plan de classement");
  auto* lp = new QHBoxLayout(plan);
  lp->addWidget(EditPlanClassement, 1);
  lp->addWidget(ButtonPlanClassement);
  auto* la = new QVBoxLayout(PanneauAvance);
  auto* ligneGED = new QHBoxLayout;
  ligneGED->addWidget(EditRepertoireGED, 1);
  ligneGED->addWidget(ButtonRepertoireGED);
  la->addLayout(ligneGED);
  la->addWidget(CheckBoxSynchronisationGED);
  la->addWidget(CheckBoxDocCrypte);
  la->addWidget(plan);
  PanneauAvance->hide();
  ButtonAvance = new QPushButton("Avancé >>", this);
  // With autoDefault left on, as it is for a push button in a dialog, this button would take the
  // Enter key from OK while it has the focus.
  ButtonAvance->setAutoDefault(false);

  ButtonCommentaire = new QPushButton("Commentaire...", this);
  ButtonCommentaire->setAutoDefault(false);
  ButtonCommentaire->hide();
  ButtonOk = new QPushButton("&OK", this);
  ButtonOk->setDefault(true);
  ButtonFermer = new QPushButton("&Fermer", this);
  ButtonFermer->setAutoDefault(false);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(ButtonCommentaire);
  boutons->addWidget(ButtonAvance);
  boutons->addStretch();
  boutons->addWidget(ButtonOk);
  boutons->addWidget(ButtonFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(elements);
  principal->addWidget(fichier);
  principal->addWidget(PanneauAvance);
  principal->addLayout(boutons);

  // The node picker is held as a member and handed to ChoisirNoeudSauvegardeGED at each click on
  // the filing plan button.
  ChoisirPlanClassement = ChoisirNoeudGEDDossier();
  connect(ButtonAvance, &QPushButton::clicked, this, [this] { BasculerAvance(); });
  connect(ButtonPlanClassement, &QPushButton::clicked, this, [this] { ButtonPlanClassementClick(); });
  // Restoring the documents and leaving out the GED links exclude each other: ticking one box
  // unticks the other, here and in the next handler. The rules are applied after the untick
  // because they read the state of both boxes.
  connect(CheckBoxDocumentsGED, &QCheckBox::clicked, this, [this](bool Coche) {
    if (Coche) CheckBoxPasRestaurerLiensGED->setChecked(false);
    AppliquerReglesGED();
  });
  // Leaving out all the links makes the history-only option pointless, so it is unticked here, and
  // AppliquerReglesGED then greys it until this box is cleared.
  connect(CheckBoxPasRestaurerLiensGED, &QCheckBox::clicked, this, [this](bool Coche) {
    if (Coche) {
      CheckBoxPasRestaurerLiensGEDHisto->setChecked(false);
      CheckBoxDocumentsGED->setChecked(false);
    }
    AppliquerReglesGED();
  });
  connect(ButtonRepertoireGED, &QPushButton::clicked, this, [this] {
    const std::string actuel = EditRepertoireGED->text().toStdString();
    // The empty text is tested first, then the folder itself: a folder removed since the last
    // choice sends the dialog back to the desktop.
    const QString depart = !actuel.empty() && fs::is_directory(actuel)
                               ? QString::fromStdString(actuel)
                               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QString choisi = QFileDialog::getExistingDirectory(this, windowTitle(), depart);
    // Cancelling gives an empty string and leaves the field as it was. Otherwise the trailing
    // separators are cut, down to one character at least: "/mnt/ged/" becomes "/mnt/ged", while
    // "/" stays "/".
    if (choisi.isEmpty()) return;
    while (choisi.size() > 1 && (choisi.endsWith('/') || choisi.endsWith('\\'))) choisi.chop(1);
    EditRepertoireGED->setText(choisi);
  });

  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  // The value 2 differs from QDialog's Rejected (0) and Accepted (1). ButtonOkClick uses the same
  // value for a cancelled dossier restore.
  connect(ButtonFermer, &QPushButton::clicked, this, [this] { done(2); });
  connect(ButtonCommentaire, &QPushButton::clicked, this, [this] { AfficherCommentaire(); });
  connect(ButtonChoixChemin, &QPushButton::clicked, this, [this] {
    // From the field's folder when it is one, else from the desktop.
    const std::string dossier = Dossier();
    const QString depart = !dossier.empty() && fs::is_directory(dossier)
                               ? QString::fromStdString(dossier)
                               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString choisi = QFileDialog::getExistingDirectory(this, windowTitle(), depart);
    if (choisi.isEmpty()) return;
    // Only the folder is replaced and the file name is kept: "/a/1D1.vrs" with the folder "/b"
    // chosen gives "/b/1D1.vrs". With no name yet, the result ends with a separator, "/b/", from
    // which Dossier() still finds "/b".
    const std::string nom = fs::path(EditCheminFichierSauvegarde->text().toStdString()).filename().string();
    EditCheminFichierSauvegarde->setText(QString::fromStdString((fs::path(choisi.toStdString()) / nom).string()));
    AfficherInfosArchive();
    // The dossier choice depends on the folder. An open dossier has its archive name put back
    // under the new folder; with none open, the code dialog is shown again, starting from that
    // folder.
    if (RadioButtonDossier->isChecked()) ChoisirElement(RadioButtonDossier);
  });
  // The dossier's options show once a dossier is chosen.
  for (QCheckBox* c : {CheckBoxPasRestaureSignal, CheckBoxPasRestaurerLiensGED, CheckBoxPasRestaurerLiensGEDHisto})
    c->hide();
  // Gives the GED widgets a state that agrees with the unticked boxes before the first display,
  // since no click has run the rules yet.
  AppliquerReglesGED();
  ApresCreation();
}

// Shows or hides the three options that make sense for a dossier only. Hiding leaves their ticks
// alone. Showing may tick the identification box again, even if the user had cleared it before.
void TFormRestaure::MontrerOptionsDossier(bool Montrer) {
  for (QCheckBox* c : {CheckBoxPasRestaureSignal, CheckBoxPasRestaurerLiensGED, CheckBoxPasRestaurerLiensGEDHisto})
    c->setVisible(Montrer);
  if (!Montrer) return;
  // A firm whose customers keep their own identification data: the restore leaves the dossier's alone.
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  // Both cases tick the box, but only the client access mode also locks it. In the other case the
  // user may still untick it after the options appear.
  if (accesClient || CabinetAvecClientQuib(CodeCabinetEnCours())) CheckBoxPasRestaureSignal->setChecked(true);
  if (accesClient) CheckBoxPasRestaureSignal->setEnabled(false);
}

// The folder part of the path shown. It relies on a trailing separator when there is no file name:
// "/sauve/1D1.vrs" and "/sauve/" both give "/sauve", but "/sauve" alone would give "/".
std::string TFormRestaure::Dossier() const {
  return fs::path(EditCheminFichierSauvegarde->text().toStdString()).parent_path().string();
}

void TFormRestaure::BasculerAvance() {
  FAvancePanneau = !FAvancePanneau;
  ButtonAvance->setText(FAvancePanneau ? "Avancé <<" : "Avancé >>");
  // The same figure is added on opening and taken off on closing, so the window's height follows
  // the panel without being stored.
  const int hauteur = CommunsSansServeur() ? 230 : 155;
  PanneauAvance->setVisible(FAvancePanneau);
  resize(width(), height() + (FAvancePanneau ? hauteur : -hauteur));
}

// The identifiers ArbogedCh and ArbogedId are what ButtonOkClick passes to the restore; the field
// only shows the matching text, and changes only when the picker answers true.
void TFormRestaure::ButtonPlanClassementClick() {
  std::string affichage;
  if (ChoisirNoeudSauvegardeGED(ChoisirPlanClassement, ArbogedCh, ArbogedId, affichage))
    EditPlanClassement->setText(QString::fromStdString(affichage));
}

// Recomputes the GED widgets from the boxes' present state, so it can be called at any time and
// any number of times. It must run after each change to the documents box or the links box.
void TFormRestaure::AppliquerReglesGED() {
  const bool documents = CheckBoxDocumentsGED->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(ButtonRepertoireGED), static_cast<QWidget*>(CheckBoxDocCrypte),
                     static_cast<QWidget*>(ButtonPlanClassement)})
    w->setEnabled(documents);
  CheckBoxSynchronisationGED->setEnabled(documents && DossierOuvert());
  // ButtonOkClick reads the tick without looking at whether the box is enabled, so a greyed box
  // must not stay ticked. This happens when the documents box is cleared or when no dossier is
  // open.
  if (!CheckBoxSynchronisationGED->isEnabled()) CheckBoxSynchronisationGED->setChecked(false);
  // ChoisirElement greys both link boxes for an element other than the dossier. Without this test,
  // an unticked links box would turn the history box back on for such an element.
  if (CheckBoxPasRestaurerLiensGED->isEnabled())
    CheckBoxPasRestaurerLiensGEDHisto->setEnabled(!CheckBoxPasRestaurerLiensGED->isChecked());
}

// Must not be called with the dossier's button: whatever matches none of the four tests gives
// efBasePaiePerso. Both callers deal with RadioButtonDossier before they get here.
TElementFirme TFormRestaure::ElementFirme(const QRadioButton* Bouton) const {
  return Bouton == RadioButtonCommuns          ? efCommuns
         : Bouton == RadioButtonPlaquettePerso ? efPlaquettePerso
         : Bouton == RadioButtonGuideRevPerso  ? efGuideRevisionPerso
         : Bouton == RadioButtonBasePaieVR     ? efBasePaieVR
                                               : efBasePaiePerso;
}

// Brings the whole window in line with the element chosen: the options allowed, the archive path,
// the archive's description and last the GED rules. It may open the code dialog and then returns
// only once that dialog is closed.
void TFormRestaure::ChoisirElement(QRadioButton* Bouton) {
  const bool dossier = Bouton == RadioButtonDossier;
  for (QCheckBox* c : {CheckBoxPasRestaureSignal, CheckBoxPasRestaurerLiensGED, CheckBoxPasRestaurerLiensGEDHisto})
    c->setEnabled(dossier);
  CheckBoxDocumentsGED->setEnabled(dossier);
  if (!dossier) CheckBoxDocumentsGED->setChecked(false);
  CheckBoxModelesCabinet->setEnabled(Bouton == RadioButtonPlaquettePerso);
  if (Bouton != RadioButtonPlaquettePerso) CheckBoxModelesCabinet->setChecked(false);
  // Comes after the loop above, which has just enabled this box for a dossier; placed earlier, the
  // client access lock would be undone.
  if (DataModuleBDDCommun().ModeAccesClient()) CheckBoxPasRestaureSignal->setEnabled(false);
  std::string nom;
  bool choisi = false;
  if (dossier) {
    if (DossierOuvert()) {
      // The open dossier fixes the file name, and the folder is added further down. An archive
      // picked under another name is therefore replaced in the field whenever this branch runs.
      nom = RepertoireDossierEnCours() + ".vrs";
      choisi = true;
    } else if (isVisible()) {
      // No dossier open: the archive and the receiving code are chosen in the code dialog, which reads the
      // archive given to the window at once.
      TFormRestaureChoixCodeDossier dialogue(this);
      dialogue.CheminRestauration = Dossier();
      const std::string chemin = EditCheminFichierSauvegarde->text().toStdString();
      // The archive path is passed on only when ShowModal received one; otherwise the dialog gets
      // an empty string and works from the folder in CheminRestauration.
      FDossierChoisi = dialogue.ShowModal(FAuto ? chemin : std::string()) == QDialog::Accepted;
      if (FDossierChoisi) {
        FCodeChoisi = dialogue.Logique;
        // The full path comes from the dialog and nom stays empty, so the join below does not
        // overwrite it. After a cancel, both the path and FCodeChoisi keep their earlier values,
        // and FDossierChoisi being false keeps the old code from being used.
        EditCheminFichierSauvegarde->setText(QString::fromStdString(FCodeChoisi.CheminVrs));
      }
      choisi = FDossierChoisi;
    }
  } else {
    // Drops a dossier chosen earlier: coming back to the dossier element calls for a new choice of
    // code.
    FDossierChoisi = false;
    nom = TRestaurationElementFirme::NomArchive(ElementFirme(Bouton));
  }
  // A cancelled code dialog leaves the dossier button ticked but its options hidden.
  MontrerOptionsDossier(dossier && choisi);
  if (!nom.empty())
    EditCheminFichierSauvegarde->setText(QString::fromStdString((fs::path(Dossier()) / nom).string()));
  AfficherInfosArchive();
  // Runs last because the lines above enable the history box without regard to the links box, and
  // may have cleared the documents box.
  AppliquerReglesGED();
}

// Reads the archive named in the field and shows its description. The saved comment is emptied
// first, so a missing or unreadable archive never leaves the previous one's comment behind its
// button.
void TFormRestaure::AfficherInfosArchive() {
  const std::string chemin = EditCheminFichierSauvegarde->text().toStdString();
  FCommentaireSvg.clear();
  if (!chemin.empty() && fs::exists(chemin)) {
    try {
      TRestaure lecture;
      lecture.InfosFicZIP(chemin);
      FCommentaireSvg = lecture.CommentaireSvg;
      // The password notice is appended to the description: a protected archive described as "X"
      // shows "X, mot de passe requis".
      std::string texte = lecture.Comment + (lecture.FlagMDP ? ", mot de passe requis" : "");
      MemoCommentaire->setPlainText(QString::fromStdString(texte).replace("\r\n", "\n"));
      // Sets the scale for the file numbers that the Progression callback sends to the bar during
      // a dossier restore.
      ProgressBar->setMaximum(lecture.NbFicRst);
    } catch (const std::exception& e) {
      // A read failure is shown in place of the description and goes no further: this method runs
      // on mere selection, before the user has asked for any restore.
      MemoCommentaire->setPlainText(QString::fromStdString(MessageException(e)));
    }
  } else {
    MemoCommentaire->setPlainText(!chemin.empty() && chemin[0] == 'A' ? "Insérez le support dans le lecteur"
                                                                      : "Fichier non trouvé !");
  }
  ButtonCommentaire->setVisible(!FCommentaireSvg.empty());
  ButtonCommentaire->setToolTip(QString::fromStdString(FCommentaireSvg));
}

void TFormRestaure::AfficherCommentaire() {
  QDialog fenetre(this);
  fenetre.setObjectName("FormCommentaireSauvegarde");
  fenetre.setWindowTitle("Commentaire");
  // The window is the parent of the text and the button, and lives on the stack, so everything
  // goes when the method returns. Line ends are reduced to LF, as in the description field.
  auto* texte = new QPlainTextEdit(QString::fromStdString(FCommentaireSvg).replace("\r\n", "\n"), &fenetre);
  texte->setReadOnly(true);
  auto* fermer = new QPushButton("&Fermer", &fenetre);
  connect(fermer, &QPushButton::clicked, &fenetre, &QDialog::reject);
  auto* disposition = new QVBoxLayout(&fenetre);
  disposition->addWidget(texte);
  disposition->addWidget(fermer, 0, Qt::AlignRight);
  fenetre.exec();
}

// Prepares the window for one use and runs it, returning QDialog's result: 1 accepted, 2 closed or
// cancelled by the user, 0 when dismissed otherwise, for instance with Escape. FErreurRestauration
// and FRestaurationCommuns are reset here and can be read after the call.
int TFormRestaure::ShowModal(const std::string& CheminFichierVRS) {
  FErreurRestauration = FRestaurationCommuns = false;
  std::string dernier = KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin");
  // With no folder remembered, the desktop is used. The empty name joined below adds the trailing
  // separator that Dossier() needs: "/home/u/sauve" becomes "/home/u/sauve/", whose folder is
  // "/home/u/sauve" and not "/home/u".
  if (dernier.empty()) dernier = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  // The folder kept, under no file name yet.
  EditCheminFichierSauvegarde->setText(QString::fromStdString((fs::path(dernier) / "").string()));
  const bool sansDossier = !DossierOuvert();
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  const TAppli ouvertes = AppliEnCours();
  // Three conditions together: no dossier open, the application among those running, and the
  // collaborator holding the right to the function. The first false one ends the test.
  const auto permise = [&](TTypeAppli Appli, const char* Fonction) {
    return sansDossier && ouvertes.count(Appli) > 0 && AutoriserFonctionDossier(CodeCollaborateur(), Fonction, "");
  };
  RadioButtonCommuns->setVisible(CommunsSansServeur() && !accesClient);
  RadioButtonGuideRevPerso->setVisible(CommunsSansServeur() && !accesClient);
  for (QWidget* w : {static_cast<QWidget*>(RadioButtonPlaquettePerso), static_cast<QWidget*>(CheckBoxModelesCabinet),
                     static_cast<QWidget*>(RadioButtonBasePaieVR), static_cast<QWidget*>(RadioButtonBasePaiePerso)})
    w->setVisible(!accesClient);
  if (accesClient) {
    CheckBoxPasRestaureSignal->setChecked(true);
    CheckBoxPasRestaureSignal->setEnabled(false);
  }
  RadioButtonCommuns->setEnabled(sansDossier);
  RadioButtonPlaquettePerso->setEnabled(permise(aCompta, "QPPR"));
  RadioButtonGuideRevPerso->setEnabled(permise(aORI, "RPPC"));
  RadioButtonBasePaieVR->setEnabled(permise(aPaie, "PGRU"));
  RadioButtonBasePaiePerso->setEnabled(permise(aPaie, "PGRU"));
  FDossierChoisi = false;
  // A path that is empty, missing or a folder counts as no archive given, and the window then
  // opens in the ordinary way.
  FAuto = !CheminFichierVRS.empty() && fs::is_regular_file(CheminFichierVRS);
  if (FAuto) {
    // ChoisirElement is not called in this branch: with a dossier open, it would replace the given
    // archive's name with the one built from the dossier. The steps needed from it are done one by
    // one instead.
    EditCheminFichierSauvegarde->setText(QString::fromStdString(CheminFichierVRS));
    RadioButtonDossier->setChecked(true);
    CheckBoxDocumentsGED->setEnabled(true);
    AfficherInfosArchive();
    // With a dossier open it is the one restored; without, the code dialog opens once the window shows.
    if (!sansDossier) MontrerOptionsDossier(true);
  } else if (!sansDossier) {
    RadioButtonDossier->setChecked(true);
    // The explicit call is needed because setChecked does not emit clicked.
    ChoisirElement(RadioButtonDossier);
  }
  const int resultat = exec();
  // FAuto holds for the whole modal run, so that every opening of the code dialog receives the
  // current path, and is cleared so that a later display does not start that dialog by itself.
  FAuto = false;
  return resultat;
}

void TFormRestaure::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // The zero timer lets the show finish and opens the code dialog from the event loop; opened here
  // directly, its modal loop would hold up the window's own display. A window can be shown several
  // times, hence the test on FDossierChoisi.
  if (FAuto && !DossierOuvert() && !FDossierChoisi)
    QTimer::singleShot(0, this, [this] {
      // Tested again because the user may have closed the window or picked another element between
      // the show and the timer.
      if (isVisible() && FAuto && RadioButtonDossier->isChecked()) ChoisirElement(RadioButtonDossier);
    });
}

// Checks everything that can be checked first, then locks the window and runs one of two restores:
// a firm element or a dossier. Each early return leaves the window open for another try.
void TFormRestaure::ButtonOkClick() {
  QRadioButton* choisi = nullptr;
  for (QRadioButton* b : {RadioButtonDossier, RadioButtonCommuns, RadioButtonPlaquettePerso, RadioButtonGuideRevPerso,
                          RadioButtonBasePaieVR, RadioButtonBasePaiePerso})
    if (b->isChecked()) choisi = b;
  if (choisi == nullptr) {
    KelMessageDlg::Afficher("Aucun élément sélectionné !", mtInformation, mbOKSeul);
    return;
  }
  const std::string chemin = EditCheminFichierSauvegarde->text().toStdString();
  // A folder is no archive: the path names the file itself.
  if (!fs::is_regular_file(chemin)) {
    KelMessageDlg::Afficher("Le fichier spécifié n'existe pas !", mtInformation, mbOKSeul);
    return;
  }
  TRestaurationDossier restauration;
  if (choisi == RadioButtonDossier) {
    restauration.DocumentsGED = CheckBoxDocumentsGED->isChecked();
    restauration.SynchronisationGED = CheckBoxSynchronisationGED->isChecked();
    restauration.DocCrypte = CheckBoxDocCrypte->isChecked();
    restauration.RepertoireGED = EditRepertoireGED->text().toStdString();
    restauration.ArbogedId = ArbogedId;
    restauration.ArbogedCh = ArbogedCh;
    // Checked before the window is locked, so incomplete GED options leave the window just as it
    // was.
    if (!restauration.OptionsGEDCompletes()) return;
  }
  // Used by both restores. False means the user cancelled; an empty password confirmed with OK
  // still gives true.
  const auto saisirMotDePasse = [this](std::string& MotDePasse) {
    bool ok = false;
    const QString texte = QInputDialog::getText(this, "Mot de passe", "Veuillez saisir le mot de passe de l'archive",
                                                QLineEdit::Password, QString(), &ok);
    MotDePasse = texte.toStdString();
    return ok;
  };
  // The Progression callback processes events in the middle of the restore. With the window
  // enabled, a second click on OK could start another restore inside the first.
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Undoes the lock on every way out of the method, by return or by exception. Qt stacks override
  // cursors, so the one set above must be restored exactly once or the wait cursor would stay.
  struct Reactiver {
    TFormRestaure* f;
    ~Reactiver() {
      QApplication::restoreOverrideCursor();
      f->setEnabled(true);
      f->MemoFichier->clear();
      f->ProgressBar->setValue(0);
    }
  } reactiver{this};

  if (choisi != RadioButtonDossier) {
    const TElementFirme e = ElementFirme(choisi);
    std::string mdp;
    TRestaure lecture;
    // The archive is read first to learn whether it needs a password. A cancelled prompt returns
    // before the folder is remembered and before anything is restored.
    lecture.InfosFicZIP(chemin);
    if (lecture.FlagMDP && !saisirMotDePasse(mdp)) return;
    // The folder kept for the next restore once the archive is about to be read (the dossier's restore keeps
    // it itself, after its refusals).
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Sauvegarde", "Chemin", Dossier());
    // Hides the dossier's object of the same name declared above; from here to the end of the
    // block, restauration is the firm element's.
    TRestaurationElementFirme restauration;
    restauration.ModelesCabinet = CheckBoxModelesCabinet->isChecked();
    // Only a refusal keeps the window open. Any other outcome closes it as accepted, with the flag
    // telling the caller whether the commons were restored.
    if (restauration.Executer(e, chemin, mdp) == TRestaurationDossier::riRefusee) return;
    FRestaurationCommuns = restauration.RestaurationCommuns;
    done(QDialog::Accepted);
    return;
  }

  restauration.PasRestaureSignal = CheckBoxPasRestaureSignal->isChecked();
  restauration.PasRestaurerLiensGED = CheckBoxPasRestaurerLiensGED->isChecked();
  restauration.PasRestaurerLiensGEDHisto = CheckBoxPasRestaurerLiensGEDHisto->isChecked();
  // The dossier chosen when the element was selected; none chosen leaves the receiver empty.
  restauration.Dialogues.ChoixCode = [this](TChoixCodeDossierRestauration& Choix) {
    if (!FDossierChoisi) return static_cast<int>(mrCancel);
    Choix = FCodeChoisi;
    return static_cast<int>(mrOk);
  };
  // The dialog works on a copy, which is written back even after a cancel; the returned code is
  // what tells the two apart. Qt's result is turned into the mrOk or mrCancel that the restore's
  // callbacks use.
  restauration.Dialogues.ChoixAppli = [this](TChoixAppliRestauration& Choix) {
    TFormRestaureChoixAppli dialogue(this);
    dialogue.Logique = Choix;
    const int resultat = dialogue.ShowModal();
    Choix = dialogue.Logique;
    return resultat == QDialog::Accepted ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  };
  restauration.Dialogues.MotDePasseArchive = saisirMotDePasse;
  restauration.Dialogues.Progression = [this](int32_t Numero, const std::string& Fichier) {
    ProgressBar->setValue(Numero);
    MemoFichier->setPlainText(QString::fromStdString("Traitement de " + Fichier));
    // The restore runs in this same thread, so without this call the bar and the text would not be
    // redrawn until it ended.
    QApplication::processEvents();
  };
  restauration.Dialogues.AnomaliesSauvegarde = [this](const std::string& Titre, const TStringList& Lignes) {
    TFormErreurs fenetre(this);
    fenetre.setWindowTitle(QString::fromStdString(Titre));
    for (const std::string& ligne : Lignes) fenetre.Liste().Ajouter(ligne);
    fenetre.SetBoutonContinuer(true);
    // The user's answer in the error window goes back to the restore as the callback's result.
    return fenetre.AfficherFeuille();
  };
  const TRestaurationDossier::TIssue issue = restauration.Executer(chemin);
  // Copied before the outcome is looked at, so the flag is up to date even when the window stays
  // open.
  FErreurRestauration = restauration.ErreurRestauration;
  // A refusal that leaves the window open (a wrong archive password...): no result, another try may follow.
  if (issue == TRestaurationDossier::riGardee) {
    setResult(0);
    return;
  }
  if (issue == TRestaurationDossier::riErreur) KelMessageDlg::Afficher(restauration.Message, mtError, mbOKSeul);
  // A cancelled restore ends like the close button, with 2. Every other outcome that gets here,
  // riErreur included, closes with Accepted, so the result alone does not tell the caller that the
  // restore succeeded.
  done(issue == TRestaurationDossier::riAnnulee ? 2 : static_cast<int>(QDialog::Accepted));
}

}  // namespace kel
