// The environment window.
#include "dossier/admin/qt/F_Configuration.h"

#include <unistd.h>

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/admin/GestionEnvironnements.h"
#include "dossier/admin/ServeursSQL.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "platformlink/U_Docora.h"
#include "ui/qt/KELFormes.h"
#include "dossier/admin/qt/F_AjoutEnvironnement.h"
#include "dossier/admin/qt/F_ConfirmationCopieRepConfig.h"

namespace kel {

namespace {

// Edits the sets of folders, SQL servers and options the programs run with, one set at a time.
// ConfigRep holds the set shown; AfficherEnvironnement copies it into the widgets and
// SaisirConfigRep copies them back, both through the table LiensChamps. EnregistrerConfig saves
// it, and its callers run VerifierSaisie first. NumConfig is both a set's number and its position
// in the combo box, with -1 for the default set. EstAffichageCharge and FRemplissage keep a
// filling of the widgets from counting as a user's change, and PasserEnModification decides which
// fields accept typing.
constexpr int LongueurChoix = 40;
const char* const CleProduction = "SOFTWARE\\Praxova\\Production";
// Whether the news of the accounting and of the payroll show at their start: "VRAI" or "FAUX", shown when
// missing.
const char* const CleActualitesCompta = "Software\\VELTA-ROMIS\\ZozIvedid\\KelNotification";
const char* const CleActualitesPaie = "Software\\VELTA-ROMIS\\MrvPaie\\KelNotification";
const char* const ValeurActualites = "MontrerAuLancement";
// An empty value counts as shown, so a user who never touched the box sees the news. Other texts
// than "VRAI" count as hidden.
bool ActualitesAffichees(const char* Cle) {
  const std::string v = KELRegistre::Lire(HKEY_CURRENT_USER, Cle, ValeurActualites);
  return v.empty() || v == "VRAI";
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Only an explicit Yes returns true. The function is also handed to the rules of
// TGestionEnvironnements, which ask their questions through it.
bool Demander(const std::string& Question) {
  return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
}
void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
void Informer(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }

const char* const AideServeursPraxova = "Pour accéder à cette zone vous devez renseigner le serveur et la base de l'onglet \"Praxova\".";

QLabel* Signe(const char* Texte, const char* Nom, const char* Aide, QWidget* Parent) {
  auto* signe = new QLabel(Texte, Parent);
  signe->setObjectName(Nom);
  signe->setToolTip(QString::fromUtf8(Aide));
  return signe;
}

// The value fields of a set, by the names the checks give back.
struct TLienValeurEnv {
  const char* Nom;
  std::string TConfigRep::*Membre;
};
// Each name is at once the key of FChamps and the name a refusal gives back, so a field added to
// the window needs an entry here and one in FChamps. With only one of the two, its value is
// neither shown nor saved.
constexpr TLienValeurEnv LiensChamps[] = {
    {"WinProgramme", &TConfigRep::WinProgramme}, {"WinAdrSrvDonnees", &TConfigRep::WinAdrSrvDonnees},
    {"WinAdrSrvDossiers", &TConfigRep::WinAdrSrvDossiers}, {"WinCommun", &TConfigRep::WinCommun},
    {"WinLedra", &TConfigRep::WinLedra}, {"RudIded", &TConfigRep::RudIded}, {"ImageFond", &TConfigRep::ImageFond},
    {"VedOvavo", &TConfigRep::VedOvavo}, {"WinImages", &TConfigRep::WinImages},
    {"WinTemporaire", &TConfigRep::WinTemporaire}, {"WinTransfert", &TConfigRep::WinTransfert},
    {"WinTresquin", &TConfigRep::WinTresquin}, {"DocoraServeur", &TConfigRep::DocoraServeur},
    {"DocoraBase", &TConfigRep::DocoraBase}, {"DOSProgramme", &TConfigRep::DOSProgramme},
    {"DOSCommun", &TConfigRep::DOSCommun}, {"DOSCompta", &TConfigRep::DOSCompta}, {"DOSPaie", &TConfigRep::DOSPaie},
    {"DOSGestCab", &TConfigRep::DOSGestCab}, {"DOSTemporaire", &TConfigRep::DOSTemporaire}};

}  // namespace

// Adds one row: label, edit and, when Nom is given, a browse button and an entry in FChamps. With
// a null Nom there is no button and the caller registers the edit itself if it belongs to the set,
// as for the Praxova server and base. FLignes remembers the label and the button so that
// MontrerLigne can hide the whole row.
QLineEdit* TFormConfiguration::Dossier(const QString& Libelle, QWidget* Parent, QGridLayout* Grille, int Ligne,
                                       const char* Nom) {
  auto* edit = new QLineEdit(Parent);
  auto* libelle = new QLabel(Libelle, Parent);
  Grille->addWidget(libelle, Ligne, 0);
  Grille->addWidget(edit, Ligne, 1);
  FLignes[edit].push_back(libelle);
  if (Nom) {
    FChamps[Nom] = edit;
    auto* bouton = new QPushButton("...", Parent);
    bouton->setObjectName(QString("XPBitBtn") + Nom);
    Grille->addWidget(bouton, Ligne, 2);
    FLignes[edit].push_back(bouton);
    // The background is a picture file; every other field a folder.
    const bool fichier = std::string(Nom) == "ImageFond";
    connect(bouton, &QPushButton::clicked, this, [this, edit, fichier] {
      const QString choisi = fichier ? QFileDialog::getOpenFileName(this, QString(), edit->text(), "Bitmaps (*.bmp);;JPEG (*.jpg)")
                                     : QFileDialog::getExistingDirectory(this, QString(), edit->text());
      // A cancelled picker returns an empty string, which leaves the field as it was. A real
      // choice goes through setText, whose textChanged marks the set as changed.
      if (!choisi.isEmpty()) edit->setText(choisi);
    });
  }
  connect(edit, &QLineEdit::textChanged, this, [this] { Modifie(); });
  return edit;
}

// Builds the widgets and their connections first and calls Ouvrir last, because Ouvrir and the
// methods it calls use nearly all of these members without testing them for null. OngletDOS is
// built here but not added to the tabs; Ouvrir gives it a parent and keyPressEvent can insert it.
TFormConfiguration::TFormConfiguration(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Gestion des environnements");
  auto* principal = new QVBoxLayout(this);

  auto* haut = new QHBoxLayout;
  ComboEnvironnement = new QComboBox(this);
  // Keeps Enter in the editable box from adding an item. The items must stay in step with the
  // numbers of the environments.
  ComboEnvironnement->setInsertPolicy(QComboBox::NoInsert);
  LabelNumero = new QLabel(this);
  SigneDeploye = new QLabel("(!)", this);
  SigneDeploye->setToolTip(QString::fromUtf8("Les environnements déployés ne peuvent être modifiés que depuis le "
                                             "gestionnaire des environnements de la gestion interne (QuibClient)"));
  BtnAjouter = new QPushButton("&Ajouter", this);
  BtnModifier = new QPushButton("&Modifier", this);
  haut->addWidget(new QLabel("Choix de l'environnement", this));
  haut->addWidget(ComboEnvironnement, 1);
  haut->addWidget(SigneDeploye);
  haut->addWidget(LabelNumero);
  haut->addWidget(BtnAjouter);
  haut->addWidget(BtnModifier);
  principal->addLayout(haut);

  LabelDeploye = new QLabel(QString::fromUtf8("Environnement déployé par la gestion interne sur les postes et/ou sessions TSE."), this);
  LabelNonDisponible = new QLabel(QString::fromUtf8("L'environnement sélectionné n'est pas disponible.\nCela peut être dû au "
                                                    "fait qu’aucune connexion à Praxova n’a été établie."),
                                  this);
  principal->addWidget(LabelDeploye);
  principal->addWidget(LabelNonDisponible);

  PanneauCentral = new QWidget(this);
  auto* central = new QVBoxLayout(PanneauCentral);
  central->setContentsMargins(0, 0, 0, 0);
  Onglets = new QTabWidget(PanneauCentral);
  central->addWidget(Onglets);
  principal->addWidget(PanneauCentral, 1);

  // Production
  OngletProduction = new QWidget;
  auto* prod = new QGridLayout(OngletProduction);
  LabelProgrammes = new QLabel(QString::fromUtf8("Répertoire des programmes *"), OngletProduction);
  EditProgramme = new QLineEdit(OngletProduction);
  // Built without Dossier because its label is kept in LabelProgrammes, whose text
  // AfficherEnvironnement changes. It is therefore registered by hand.
  FChamps["WinProgramme"] = EditProgramme;
  prod->addWidget(LabelProgrammes, 0, 0);
  prod->addWidget(EditProgramme, 0, 1);
  EditProgramme->setToolTip(QString::fromUtf8("La saisie du 'Répertoire spécifique des programmes' est accessible lors de "
                                              "l'exécution du programme en tant qu'administrateur."));
  connect(EditProgramme, &QLineEdit::textChanged, this, [this] { Modifie(); });
  // Left out of FChamps on purpose of its storage: this folder is not a member of TConfigRep but
  // the "RepExe" value of the machine's registry key, read by Ouvrir and written by
  // EnregistrerConfig.
  EditProgrammeSpec = Dossier(QString::fromUtf8("Répertoire spécifique des programmes"), OngletProduction, prod, 1, nullptr);
  EditProgrammeSpec->setToolTip(
      QString::fromUtf8("La modification du 'Répertoire spécifique des programmes' est possible en mode administrateur."));
  EditRacine = new QLineEdit(OngletProduction);
  EditRacine->setToolTip(QString::fromUtf8("Répertoire racine des communs, de comptabilité/immobilisation et paie.\nSi ces trois "
                                           "répertoires n'ont pas la même racine, c'est celle du répertoire des communs qui "
                                           "est reprise pour ce champ."));
  BtnRacine = new QPushButton("...", OngletProduction);
  prod->addWidget(new QLabel(QString::fromUtf8("Répertoire racine des données *"), OngletProduction), 2, 0);
  prod->addWidget(EditRacine, 2, 1);
  prod->addWidget(BtnRacine, 2, 2);
  // editingFinished fires on Enter and on leaving the field, not on each letter, so the question
  // asked by RacineQuittee comes once the path is complete. setText does not emit it, which is why
  // the browse button below calls the method itself.
  connect(EditRacine, &QLineEdit::editingFinished, this, [this] { RacineQuittee(); });
  connect(BtnRacine, &QPushButton::clicked, this, [this] {
    const QString choisi =
        QFileDialog::getExistingDirectory(this, QString::fromUtf8("Choix du répertoire racine des données"), EditRacine->text());
    if (choisi.isEmpty()) return;
    EditRacine->setText(choisi);
    RacineQuittee();
  });

  GroupeCompta = new QGroupBox(QString::fromUtf8("Comptabilité"), OngletProduction);
  auto* compta = new QGridLayout(GroupeCompta);
  EditSrvCommuns = new QLineEdit(GroupeCompta);
  EditSrvDossiers = new QLineEdit(GroupeCompta);
  FChamps["WinAdrSrvDonnees"] = EditSrvCommuns;
  FChamps["WinAdrSrvDossiers"] = EditSrvDossiers;
  BtnTesterCommuns = new QPushButton("Tester", GroupeCompta);
  BtnTesterDossiers = new QPushButton("Tester", GroupeCompta);
  const QString aideServeurs = QString::fromUtf8(
      "La modification n'est pas autorisée sur l'environnement actif.\nCes champs peuvent être accessibles depuis :\n - La "
      "configuration des environnements de Praxova en sélectionnant l'environnement correspondant.\n - Le menu de production.");
  EditSrvCommuns->setToolTip(aideServeurs);
  EditSrvDossiers->setToolTip(aideServeurs);
  SigneSrvCommuns = Signe("(!)", "SigneSrvCommuns", AideServeursPraxova, GroupeCompta);
  SigneSrvDossiers = Signe("(!)", "SigneSrvDossiers", AideServeursPraxova, GroupeCompta);
  compta->addWidget(new QLabel("Serveur SQL des communs", GroupeCompta), 0, 0);
  compta->addWidget(EditSrvCommuns, 0, 1);
  compta->addWidget(BtnTesterCommuns, 0, 2);
  compta->addWidget(SigneSrvCommuns, 0, 3);
  compta->addWidget(new QLabel("Serveur SQL des dossiers", GroupeCompta), 1, 0);
  compta->addWidget(EditSrvDossiers, 1, 1);
  compta->addWidget(BtnTesterDossiers, 1, 2);
  compta->addWidget(SigneSrvDossiers, 1, 3);
  prod->addWidget(GroupeCompta, 3, 0, 1, 3);
  // The server boxes go through ServeurModifie rather than Modifie alone, because a new name must
  // also bring back its "Tester" button.
  connect(EditSrvCommuns, &QLineEdit::textChanged, this, [this] { ServeurModifie(false); });
  connect(EditSrvDossiers, &QLineEdit::textChanged, this, [this] { ServeurModifie(true); });
  connect(BtnTesterCommuns, &QPushButton::clicked, this, [this] { Tester(false); });
  connect(BtnTesterDossiers, &QPushButton::clicked, this, [this] { Tester(true); });

  BtnAvance = new QPushButton(QString::fromUtf8("Répertoires avancés"), OngletProduction);
  BtnAvance->setCheckable(true);
  prod->addWidget(BtnAvance, 4, 0, 1, 3);
  PanneauAvance = new QWidget(OngletProduction);
  auto* avance = new QGridLayout(PanneauAvance);
  avance->setContentsMargins(0, 0, 0, 0);
  EditCommun = Dossier(QString::fromUtf8("Répertoire des communs *"), PanneauAvance, avance, 0, "WinCommun");
  EditCompta = Dossier(QString::fromUtf8("Répertoire de comptabilité/immobilisation *"), PanneauAvance, avance, 1, "WinLedra");
  EditPaie = Dossier(QString::fromUtf8("Répertoire de paie"), PanneauAvance, avance, 2, "RudIded");
  EditImageFond = Dossier(QString::fromUtf8("Fichier de fond d'écran"), PanneauAvance, avance, 3, "ImageFond");
  EditEtats = Dossier(QString::fromUtf8("Répertoire des états"), PanneauAvance, avance, 4, "VedOvavo");
  EditImages = Dossier(QString::fromUtf8("Répertoire des images"), PanneauAvance, avance, 5, "WinImages");
  EditTemporaire = Dossier(QString::fromUtf8("Répertoire temporaire"), PanneauAvance, avance, 6, "WinTemporaire");
  EditTemporaire->setToolTip(QString::fromUtf8("Si vide, le logiciel utilisera le répertoire temporaire utilisateur de Windows."));
  EditTransfert = Dossier(QString::fromUtf8("Répertoire de transfert ou adresse IP et port de communication"), PanneauAvance,
                          avance, 7, "WinTransfert");
  EditTresquin = Dossier(QString::fromUtf8("Répertoire de TRESQUIN"), PanneauAvance, avance, 8, "WinTresquin");
  for (QLineEdit* e : {EditCommun, EditCompta, EditPaie})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      // The root is derived from these three folders, so leaving one of them computes it again.
      // The remembered value follows, otherwise RacineQuittee would take the computed root for one
      // typed by the user and ask to replace the paths.
      const QSignalBlocker b(EditRacine);
      EditRacine->setText(Q(TGestionEnvironnements::RacineDonnees(S(EditCommun), S(EditCompta), S(EditPaie))));
      FAncienneValeurRepDonnees = S(EditRacine);
    });
  connect(EditCommun, &QLineEdit::returnPressed, this,
          [this] { EditCommun->setText(Q(TGestionEnvironnements::DevelopperLocalAppData(S(EditCommun)))); });
  prod->addWidget(PanneauAvance, 5, 0, 1, 3);
  PanneauAvance->setVisible(false);
  connect(BtnAvance, &QPushButton::toggled, this, [this](bool Ouvert) {
    EstAvanceVisible = Ouvert;
    PanneauAvance->setVisible(Ouvert);
  });
  Onglets->addTab(OngletProduction, "Production");

  // Praxova / KEL GED
  OngletPraxova = new QWidget;
  auto* praxova = new QGridLayout(OngletPraxova);
  CheckGED = new QCheckBox("Activer KEL GED", OngletPraxova);
  CheckForcerCodeCabinet = new QCheckBox("&Forcer le code cabinet devant le code client", OngletPraxova);
  // Shown only by the hidden-options key in keyPressEvent.
  CheckForcerCodeCabinet->setVisible(false);
  praxova->addWidget(CheckGED, 0, 0, 1, 2);
  praxova->addWidget(CheckForcerCodeCabinet, 1, 0, 1, 2);
  EditServeurPraxova = Dossier("Serveur", OngletPraxova, praxova, 2, nullptr);
  EditBasePraxova = Dossier("Base", OngletPraxova, praxova, 3, nullptr);
  // Registered by hand since Dossier got no name for them: a server and a base have no folder to
  // browse for, yet they are shown, locked and saved like the other fields.
  FChamps["DocoraServeur"] = EditServeurPraxova;
  FChamps["DocoraBase"] = EditBasePraxova;
  SignePraxova = Signe("(?)", "SignePraxova",
                       "Pour ajouter ou modifier le serveur/base Praxova, vous devez accéder à la configuration des "
                       "environnements depuis Praxova.",
                       OngletPraxova);
  praxova->addWidget(SignePraxova, 2, 2);
  LabelPraxovaInactif = new QLabel(QString::fromUtf8("Praxova n'est pas activé sur cet environnement"), OngletPraxova);
  LabelPraxovaInactif->setObjectName("LabelPraxovaInactif");
  praxova->addWidget(LabelPraxovaInactif, 5, 0, 1, 3);
  for (QLineEdit* e : {EditServeurPraxova, EditBasePraxova})
    connect(e, &QLineEdit::editingFinished, this, [this] {
      const bool renseignes = !Trim(S(EditServeurPraxova)).empty() && !Trim(S(EditBasePraxova)).empty();
      if (EstModifEnCours && ServeursEditables() == renseignes) {
        EditSrvCommuns->setReadOnly(!renseignes);
        EditSrvDossiers->setReadOnly(!renseignes);
      }
      AfficherSignesPraxova();
    });
  PanneauGED = new QWidget(OngletPraxova);
  auto* ged = new QGridLayout(PanneauGED);
  ged->setContentsMargins(0, 0, 0, 0);
  EditCheminGED = new QLineEdit(PanneauGED);
  EditCheminGED->setReadOnly(true);
  ged->addWidget(new QLabel("Chemin du programme", PanneauGED), 0, 0);
  ged->addWidget(EditCheminGED, 0, 1);
  praxova->addWidget(PanneauGED, 4, 0, 1, 3);
  connect(CheckGED, &QCheckBox::toggled, this, [this](bool Coche) {
    Modifie();
    // While AfficherEnvironnement fills the window it sets the panel itself, so the check for the
    // installed program is run only for a user's click.
    if (!FRemplissage) GEDBasculee(Coche);
  });
  connect(CheckForcerCodeCabinet, &QCheckBox::toggled, this, [this] { Modifie(); });
  Onglets->addTab(OngletPraxova, "Praxova / KEL GED");

  // Applications DOS
  OngletDOS = new QWidget;
  auto* dos = new QGridLayout(OngletDOS);
  EditDOSProgramme = Dossier("Programmes", OngletDOS, dos, 0, "DOSProgramme");
  EditDOSCommun = Dossier(QString::fromUtf8("Résidents"), OngletDOS, dos, 1, "DOSCommun");
  EditDOSCompta = Dossier("Comptabilité/Immobilisation", OngletDOS, dos, 2, "DOSCompta");
  EditDOSPaie = Dossier("Paie", OngletDOS, dos, 3, "DOSPaie");
  EditDOSGestCab = Dossier("Gestion de cabinet", OngletDOS, dos, 4, "DOSGestCab");
  EditDOSTemporaire = Dossier("Temporaire", OngletDOS, dos, 5, "DOSTemporaire");

  // Préférences
  OngletPreferences = new QWidget;
  auto* pref = new QVBoxLayout(OngletPreferences);
  CheckVerifierMaj = new QCheckBox(QString::fromUtf8("Vérifier la présence d'une mise à jour internet lors du lancement de "
                                                     "l'application "),
                                   OngletPreferences);
  CheckConfigMaj = new QCheckBox(QString::fromUtf8("Utiliser cette configuration comme source pour les mises à jour locales"),
                                 OngletPreferences);
  CheckRecupParamPerso = new QCheckBox(QString::fromUtf8("Récupérer les paramétrages peersonnels"), OngletPreferences);
  pref->addWidget(CheckVerifierMaj);
  CheckActuCompta = new QCheckBox(QString::fromUtf8("Affichage des actualités de la comptabilité"), OngletPreferences);
  CheckActuPaie = new QCheckBox(QString::fromUtf8("Affichage des actualités de la paie"), OngletPreferences);
  pref->addWidget(CheckActuCompta);
  pref->addWidget(CheckActuPaie);
  // Written at once: these preferences are the user's, not the environment's.
  for (const auto& [boite, cle] : {std::pair{CheckActuCompta, CleActualitesCompta}, std::pair{CheckActuPaie, CleActualitesPaie}})
    connect(boite, &QCheckBox::toggled, this, [this, cle = cle](bool Coche) {
      if (!FRemplissage) KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, ValeurActualites, Coche ? "VRAI" : "FAUX");
    });
  PanneauZoom = new QWidget(OngletPreferences);
  auto* zoom = new QHBoxLayout(PanneauZoom);
  zoom->setContentsMargins(0, 0, 0, 0);
  BtnZoomPlus = new QPushButton("+", PanneauZoom);
  BtnZoomMoins = new QPushButton("-", PanneauZoom);
  BtnZoomNormal = new QPushButton("100 %", PanneauZoom);
  LabelZoom = new QLabel(PanneauZoom);
  for (QWidget* w : std::initializer_list<QWidget*>{new QLabel("Zoom", PanneauZoom), BtnZoomMoins, BtnZoomPlus, BtnZoomNormal, LabelZoom})
    zoom->addWidget(w);
  zoom->addStretch();
  pref->addWidget(PanneauZoom);
  connect(BtnZoomPlus, &QPushButton::clicked, this, [this] {
    KELZoom::Zoomer(nullptr);
    AfficherZoom();
  });
  connect(BtnZoomMoins, &QPushButton::clicked, this, [this] {
    KELZoom::DeZoomer(nullptr);
    AfficherZoom();
  });
  connect(BtnZoomNormal, &QPushButton::clicked, this, [this] {
    KELZoom::Reinitialiser(nullptr);
    AfficherZoom();
  });
  pref->addWidget(CheckConfigMaj);
  pref->addWidget(CheckRecupParamPerso);
  PanneauParamDefaut = new QWidget(OngletPreferences);
  auto* paramDefaut = new QHBoxLayout(PanneauParamDefaut);
  BtnDefinirDefaut = new QPushButton(QString::fromUtf8("&Définir comme paramétrage par défautt"), PanneauParamDefaut);
  BtnReprendreDefaut = new QPushButton(QString::fromUtf8("Reprendre le &paramétrage par défaut"), PanneauParamDefaut);
  const QString aideDefaut = QString::fromUtf8(
      "Les boutons \"Reprendre le paramétrage par défaut\" et \"Définir comme paramétrage par défaut\" servent à diffuser "
      "l’ensemble des configurations définies sur un poste de travail sur les autres postes de travail.");
  BtnDefinirDefaut->setToolTip(aideDefaut);
  BtnReprendreDefaut->setToolTip(aideDefaut);
  paramDefaut->addWidget(BtnDefinirDefaut);
  paramDefaut->addWidget(BtnReprendreDefaut);
  pref->addWidget(PanneauParamDefaut);
  pref->addStretch();
  connect(CheckVerifierMaj, &QCheckBox::toggled, this, [this] { Modifie(); });
  connect(CheckRecupParamPerso, &QCheckBox::toggled, this, [this] { Modifie(); });
  connect(CheckConfigMaj, &QCheckBox::toggled, this, [this](bool c) { ConfigMajBasculee(c); });
  connect(BtnDefinirDefaut, &QPushButton::clicked, this, [this] { DefinirParametrageParDefaut(); });
  connect(BtnReprendreDefaut, &QPushButton::clicked, this, [this] { ReprendreParametrageParDefaut(); });
  Onglets->addTab(OngletPreferences, QString::fromUtf8("Préférences"));

  PanneauBas = new QWidget(this);
  auto* bas = new QHBoxLayout(PanneauBas);
  BtnFermer = new QPushButton("&Fermer", PanneauBas);
  BtnValider = new QPushButton("&Valider", PanneauBas);
  BtnSupprimer = new QPushButton("&Supprimer", PanneauBas);
  bas->addWidget(BtnSupprimer);
  bas->addStretch();
  bas->addWidget(BtnValider);
  bas->addWidget(BtnFermer);
  principal->addWidget(PanneauBas);

  connect(ComboEnvironnement, &QComboBox::activated, this, [this](int i) {
    // During a modification the list's line edit holds the name being typed, so a choice there
    // only marks a change. Outside it, the choice loads that environment.
    if (EstModifEnCours)
      Modifie();
    else
      ChangerEnvironnement(i);
  });
  connect(ComboEnvironnement, &QComboBox::editTextChanged, this, [this] {
    if (EstModifEnCours) Modifie();
  });
  // One button both enters and leaves the modification, according to the state it finds.
  connect(BtnModifier, &QPushButton::clicked, this, [this] { PasserEnModification(!EstModifEnCours); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
  // The program-specific folder: an administrator's, empty or an existing folder.
  connect(EditProgrammeSpec, &QLineEdit::editingFinished, this, [this] {
    // Leaving a read-only edit also emits editingFinished, so without this test a user who cannot
    // type here could still get the warning about the path.
    if (EditProgrammeSpec->isReadOnly()) return;
    const std::string saisi = Trim(S(EditProgrammeSpec));
    if (saisi.empty() || RepertoireValide(saisi)) return;
    Avertir(Format("Le chemin spécifié n'est pas valide (%s) !", saisi));
    EditProgrammeSpec->setText(Q(RepExeSpec));
    EditProgrammeSpec->setFocus();
  });
  // Hints stay shown 10 seconds.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty()) w->setToolTipDuration(10000);

  Ouvrir();
}

// Hides or shows an edit together with the label and button that Dossier stored for it, so that no
// label stays alone on its row.
void TFormConfiguration::MontrerLigne(QLineEdit* Edit, bool Visible) {
  Edit->setVisible(Visible);
  for (QWidget* w : FLignes[Edit]) w->setVisible(Visible);
}

// Returns null for a name that is not registered, which callers use to skip a field. The same
// lookup serves the name given by a refusal, which may match no field.
QLineEdit* TFormConfiguration::Champ(const std::string& Nom) const {
  const auto it = FChamps.find(Nom);
  return it == FChamps.end() ? nullptr : it->second;
}

// Runs once, at the end of the constructor. It reads the facts about the session, makes sure a
// default set and at least one environment have been saved, then shows the environment whose label
// is that of the default set. Failures to read or save are shown as warnings and the window still
// opens.
void TFormConfiguration::Ouvrir() {
  AppliEnvEnCours = EnvironnementKELUtils::ObtenirAppliEnvEnCours();
  // An administrator here is a process whose effective user is root. It decides who may change the
  // program-specific folder and write it to the machine's key.
  UserAdmin = geteuid() == 0;
  FMsix = KELSysteme::EstExecutionMSIX();
  MontrerLigne(EditTresquin, FMsix);
  MontrerLigne(EditEtats, !FMsix);
  MontrerLigne(EditImages, !FMsix);
  if (AppliEnCours().count(aPaie) > 0) {
    // Payroll has no accounting servers, and shows every folder at once.
    GroupeCompta->setVisible(false);
    BtnAvance->setChecked(true);
    BtnAvance->setVisible(false);
  }
  const std::string repExe = KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleProduction, "RepExe");
  // A stored folder that is no longer valid is ignored, so RepExeSpec keeps its former value.
  if (!repExe.empty() && RepertoireValide(repExe)) RepExeSpec = repExe;
  // This must be read before the block below, which gives the default set a label and saves it.
  // Read afterwards, the label would exist and a first opening would no longer be recognised.
  NouvelleConfig = KELRegistre::Lire(HKEY_CURRENT_USER, EnvironnementKELUtils::CheminCleEnvRegistre(-1), "Libelle").empty();
  {
    // Ticking a box from the registry would otherwise run its toggled handler, the one that writes
    // the preference.
    const QSignalBlocker a(CheckActuCompta), b(CheckActuPaie);
    CheckActuCompta->setChecked(ActualitesAffichees(CleActualitesCompta));
    CheckActuPaie->setChecked(ActualitesAffichees(CleActualitesPaie));
  }
  PanneauZoom->setVisible(AppliEnCours().count(aCompta) == 0);
  LabelZoom->setText(Q("(" + std::string(KELZoom::ObtenirZoomEnCours().Texte) + " %)"));
  Onglets->removeTab(Onglets->indexOf(OngletDOS));
  // The page was built without a parent. Making the dialog its parent ensures that it is deleted
  // with it even if it is not inserted as a tab.
  OngletDOS->setParent(this);
  OngletDOS->hide();

  try {
    ConfigRep.NumConfig = -1;
    if (!EnvironnementKELUtils::ExisteCleEnvDansBDR(-1) && EnvironnementsKEL().Existe("0"))
      TConfigRep::DefinirEnvironnementParDefaut(0);
    ConfigRep.Lire();
    if (ConfigRep.Libelle.empty() || !TConfigRep::ExisteProgrammeGEDParDefaut()) {
      if (ConfigRep.Libelle.empty()) ConfigRep.Libelle = QString::fromUtf8("Défaut").toStdString();
      ConfigRep.Enregistrer(true);
    }
    // With no environment listed, the default set is saved a second time as number 0, so that
    // there is a numbered environment beside the default one.
    if (EnvironnementsKEL().ListeEnvironnements().empty()) {
      ConfigRep.NumConfig = 0;
      ConfigRep.Enregistrer(true);
    }
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
  RemplirChoix();
  // The default set names the environment to open by its label. With "Défaut" at 0 and "Agence" at
  // 1, a default set labelled "Agence" gives index 1. Without a match the index stays -1, and the
  // default set itself is read and shown with nothing selected in the list.
  int index = -1;
  const auto& liste = EnvironnementsKEL().ListeEnvironnements();
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i].Libelle == ConfigRep.Libelle) {
      index = static_cast<int>(i);
      break;
    }
  try {
    ConfigRep.NumConfig = index;
    ConfigRep.Lire();
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
  AfficherEnvironnement();
  ComboEnvironnement->setFocus();
}

// Items are added in the order of the environments, because the rest of the window uses an item's
// position as the environment's number. Signals are blocked so that emptying and refilling the
// list is not taken for a change.
void TFormConfiguration::RemplirChoix() {
  const QSignalBlocker b(ComboEnvironnement);
  ComboEnvironnement->clear();
  for (const TKELEnvironnement& e : EnvironnementsKEL().ListeEnvironnements())
    ComboEnvironnement->addItem(Q(e.Libelle.substr(0, LongueurChoix)));
}

// The label is cut to the same 40 as the items of the list. A longer label compared in full with
// the combo box would look renamed each time.
std::string TFormConfiguration::LibelleAffiche() const { return ConfigRep.Libelle.substr(0, LongueurChoix); }

bool TFormConfiguration::EnvironnementDeploye() const {
  // The bounds are tested first because NumConfig is -1 for the default set, which is not in the
  // list and so counts as not deployed.
  const auto& liste = EnvironnementsKEL().ListeEnvironnements();
  return ConfigRep.NumConfig >= 0 && ConfigRep.NumConfig < static_cast<int>(liste.size()) &&
         liste[static_cast<size_t>(ConfigRep.NumConfig)].EstDeployeDansQuibClient;
}

// Shows ConfigRep as it stands, without reading it again, and ends out of modification. The two
// flags set first make Modifie ignore the signals sent by the widgets as they are filled; both are
// put back before each return, otherwise later typing would no longer enable "Valider".
void TFormConfiguration::AfficherEnvironnement() {
  EstAffichageCharge = false;
  FRemplissage = true;
  {
    const QSignalBlocker b(ComboEnvironnement);
    // Leaving the editable state and selecting the item come before the call to
    // PasserEnModification below. The text it compares is then the item's own and not a half-typed
    // name, so it sees no renaming.
    ComboEnvironnement->setEditable(false);
    ComboEnvironnement->setCurrentIndex(ConfigRep.NumConfig);
  }
  LabelNumero->setText(Q(Format("N°: %d", ConfigRep.NumConfig)));
  const bool production = AppliEnvEnCours == taeMRVMenu;
  const auto& liste = EnvironnementsKEL().ListeEnvironnements();
  // An environment carrying the "not available" label is only a placeholder: its fields and
  // buttons are hidden and nothing of it is copied into the widgets.
  const bool remplacant = ConfigRep.NumConfig >= 0 && ConfigRep.NumConfig < static_cast<int>(liste.size()) &&
                          liste[static_cast<size_t>(ConfigRep.NumConfig)].Libelle == LibelleEnvNonDisponible;
  PanneauCentral->setVisible(!remplacant);
  PanneauBas->setVisible(!remplacant);
  LabelNonDisponible->setVisible(remplacant);
  if (remplacant) {
    LabelDeploye->setVisible(false);
    PanneauParamDefaut->setVisible(false);
    FRemplissage = false;
    EstAffichageCharge = true;
    return;
  }
  // The setText calls fire textChanged, which reaches Modifie and ServeurModifie; both do nothing
  // more while FRemplissage is set.
  for (const TLienValeurEnv& l : LiensChamps)
    if (QLineEdit* e = Champ(l.Nom)) e->setText(Q(ConfigRep.*l.Membre));
  EditProgrammeSpec->setText(Q(RepExeSpec));
  // In a package the report layouts are shown from the program-specific folder instead of the set:
  // "/opt/kel" gives "/opt/kel/Etats", and an empty RepExeSpec leaves the field empty.
  if (FMsix) EditEtats->setText(RepExeSpec.empty() ? QString() : Q((std::filesystem::path(RepExeSpec) / "Etats").string()));
  EditRacine->setText(Q(TGestionEnvironnements::RacineDonnees(ConfigRep.WinCommun, ConfigRep.WinLedra, ConfigRep.RudIded)));
  FAncienneValeurRepDonnees = S(EditRacine);
  CheckGED->setChecked(ConfigRep.ProgrammeGed == 2);
  EditCheminGED->setText(Q(RepertoireExecutablesGED(false)));
  PanneauGED->setVisible(CheckGED->isChecked());
  CheckForcerCodeCabinet->setChecked(ConfigRep.DocoraForcerCodeCabinet);
  CheckVerifierMaj->setChecked(ConfigRep.VerifierMajFtp);
  CheckConfigMaj->setChecked(ConfigRep.WinConfigMaj);
  CheckRecupParamPerso->setChecked(ConfigRep.WinRecupParamPerso);
  // The stored servers count as already tested. ServeurModifie compares what is typed with these
  // values, trimmed and in upper case, to decide whether a test is needed.
  SrvSQLCommunsEnCours = UpperCase(Trim(ConfigRep.WinAdrSrvDonnees));
  SrvSQLDossiersEnCours = UpperCase(Trim(ConfigRep.WinAdrSrvDossiers));

  const bool deploye = EnvironnementDeploye();
  BtnAjouter->setVisible(production);
  BtnModifier->setVisible(production);
  BtnAjouter->setEnabled(production);
  ComboEnvironnement->setEnabled(production);
  CheckGED->setEnabled(production);
  CheckConfigMaj->setEnabled(production);
  EditRacine->setEnabled(production && !deploye);
  BtnRacine->setEnabled(production && !deploye);
  BtnModifier->setEnabled(production && !deploye);
  BtnSupprimer->setEnabled(production && !deploye);
  BtnSupprimer->setVisible(production);
  SigneDeploye->setVisible(production && deploye);
  // Offered only from the production menu and only while the Praxova server or base is missing;
  // with both filled in, the two buttons are hidden.
  PanneauParamDefaut->setVisible(production &&
                                 (Trim(ConfigRep.DocoraServeur).empty() || Trim(ConfigRep.DocoraBase).empty()));
  LabelDeploye->setVisible(deploye);
  SignePraxova->setVisible(production);
  CheckVerifierMaj->setEnabled(!BtnModifier->isEnabled() && !deploye);
  const bool specVisible = !RepExeSpec.empty() || UserAdmin;
  EditProgrammeSpec->setVisible(specVisible);
  LabelProgrammes->setText(RepExeSpec.empty() && !FMsix ? QString::fromUtf8("Répertoire des programmes *")
                                              : QString::fromUtf8("Répertoire des programmes"));
  // Called while EstAffichageCharge is still false, so a modification left open is closed here
  // without saving the fields that have just been filled.
  PasserEnModification(false);
  FRemplissage = false;
  EstAffichageCharge = true;
  BtnValider->setEnabled(EstModifNonSauvegardees);
}

// One edit answers for both, because the two server boxes are locked and unlocked together.
bool TFormConfiguration::ServeursEditables() const { return !EditSrvCommuns->isReadOnly(); }

// Enters or leaves the modification and sets what can be typed. Leaving one that was open first
// deals with what is pending: a changed name goes to RenommerEnvironnement, otherwise unsaved
// changes are checked and saved. AfficherEnvironnement also calls it with false when no
// modification is open, simply to lock the fields.
void TFormConfiguration::PasserEnModification(bool Modification) {
  if (!Modification && EstModifEnCours) {
    // Cleared before anything else because RenommerEnvironnement ends by calling this method again
    // with false. With the flag still set, that call would come back into this branch.
    EstModifEnCours = false;
    const std::string texte = ComboEnvironnement->currentText().toStdString();
    BtnModifier->setText("&Modifier");
    if (texte != LibelleAffiche()) {
      RenommerEnvironnement(texte);
      return;
    }
    if (EstAffichageCharge && EstModifNonSauvegardees && VerifierSaisie()) EnregistrerConfig();
  }
  EstModifEnCours = Modification;
  BtnModifier->setText(Modification ? "&Annuler" : "&Modifier");
  if (Modification) {
    const QSignalBlocker b(ComboEnvironnement);
    // The index is read before the box becomes editable and set again after it, so that the line
    // edit starts from the current environment's name. The length limit is given each time, since
    // Qt creates a new line edit whenever the box becomes editable.
    const int index = ComboEnvironnement->currentIndex();
    ComboEnvironnement->setEditable(true);
    ComboEnvironnement->setCurrentIndex(index);
    ComboEnvironnement->lineEdit()->setMaxLength(LongueurChoix);
  } else {
    const QSignalBlocker b(ComboEnvironnement);
    ComboEnvironnement->setEditable(false);
  }
  // Sets the general rule for all registered fields. The stricter rules below must come after it,
  // or this loop would unlock the package's folders and the servers again.
  for (const auto& [nom, edit] : FChamps) edit->setReadOnly(!Modification);
  // A package brings its programs and report layouts.
  EditProgramme->setReadOnly(!Modification || FMsix);
  EditEtats->setReadOnly(!Modification || FMsix);
  // Not in FChamps, hence its own line: it opens only during a modification, for an administrator
  // and outside a package.
  EditProgrammeSpec->setReadOnly(!(Modification && UserAdmin && !FMsix));
  EditRacine->setReadOnly(!Modification);
  const bool praxova = !Trim(S(EditServeurPraxova)).empty() && !Trim(S(EditBasePraxova)).empty();
  // The servers open only when both Praxova fields are filled in, and then only for a new
  // configuration or from the production menu. The test buttons are narrower still and need a new
  // configuration.
  const bool serveurs = Modification && praxova && (NouvelleConfig || AppliEnvEnCours == taeMRVMenu);
  EditSrvCommuns->setReadOnly(!serveurs);
  EditSrvDossiers->setReadOnly(!serveurs);
  BtnTesterCommuns->setEnabled(Modification && NouvelleConfig && praxova);
  BtnTesterDossiers->setEnabled(Modification && NouvelleConfig && praxova);
  AfficherSignesPraxova();
  const bool preferences = Modification && BtnModifier->isEnabled();
  // This option depends on the local-update source box, so it stays locked while that box is
  // unticked, even during a modification.
  CheckRecupParamPerso->setEnabled(preferences && CheckConfigMaj->isChecked());
  // These two are the user's own preferences, so they are also open when the environment cannot be
  // modified, for instance when it is deployed.
  CheckActuCompta->setEnabled(preferences || !BtnModifier->isEnabled());
  CheckActuPaie->setEnabled(preferences || !BtnModifier->isEnabled());
}

// The document store's panel only once its program is found; the checks warn otherwise.
void TFormConfiguration::GEDBasculee(bool Coche) {
  if (!Coche) {
    PanneauGED->setVisible(false);
    return;
  }
  const bool trouve = VerifierInstallationGED();
  EditCheminGED->setText(Q(RepertoireExecutablesGED(false)));
  PanneauGED->setVisible(trouve);
}

// Both fields must hold more than spaces for Praxova to count as active: a server without a base
// still shows the inactive label.
void TFormConfiguration::AfficherSignesPraxova() {
  const bool praxova = !Trim(S(EditServeurPraxova)).empty() && !Trim(S(EditBasePraxova)).empty();
  // The SQL servers need the firm-client database: while it is missing their signs say where to give it.
  SigneSrvCommuns->setVisible(EstModifEnCours && !praxova);
  SigneSrvDossiers->setVisible(EstModifEnCours && !praxova);
  LabelPraxovaInactif->setVisible(!praxova);
}

void TFormConfiguration::DefinirParametrageParDefaut() {
  try {
    // Works on a copy: the file is written under the commons folder typed on screen, while
    // ConfigRep stays unchanged.
    TConfigRep saisi = ConfigRep;
    SaisirConfigRep(saisi);
    const std::string fichier = EnregistrerConfigurationsParDefaut(saisi.WinCommun);
    Informer(Format("Enregistrement terminé dans le répertoire \"%s\".", std::filesystem::path(fichier).parent_path().string()));
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
}

void TFormConfiguration::ReprendreParametrageParDefaut() {
  const std::string fichier = (std::filesystem::path(S(EditCommun)) / FichierConfigurationsParDefaut).string();
  if (!Demander("Attention cette manipulation va remplacer les configurations existantes par celles qui ont été définies par "
                "défaut dans le fichier \"" + fichier + "\"\r\nVoulez-vous continuer ?"))
    return;
  try {
    // A false return stops here without a message, and the environment on screen stays as it was.
    if (!RestaurerConfigurationsParDefaut(fichier)) return;
  } catch (const Exception& e) {
    Avertir(e.Message());
    return;
  }
  // The default environment shown again, on the production tab.
  RemplirChoix();
  // Falls back on the first environment when the default set cannot be read or its label matches
  // none of the list.
  int index = 0;
  try {
    TConfigRep defaut;
    defaut.NumConfig = -1;
    defaut.Lire();
    const auto& liste = EnvironnementsKEL().ListeEnvironnements();
    for (size_t i = 0; i < liste.size(); ++i)
      if (liste[i].Libelle == defaut.Libelle) {
        index = static_cast<int>(i);
        break;
      }
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
  // The restored sets have replaced those on screen. Clearing the flag keeps ChangerEnvironnement
  // from offering to save the old fields over them.
  EstModifNonSauvegardees = false;
  ChangerEnvironnement(index);
  Onglets->setCurrentWidget(OngletProduction);
  Informer("Récupération terminée.");
}

void TFormConfiguration::AfficherZoom() {
  const TValeurZoom zoom = KELZoom::ObtenirZoomEnCours();
  LabelZoom->setText(Q("(" + std::string(zoom.Texte) + " %)"));
  // The width is 560 at the first zoom step and grows in proportion: a value one and a half times
  // the first step's gives 840. The height is left as the user set it.
  resize(560 * zoom.Valeur / KELZoom::Pas().front().Valeur, height());
}

void TFormConfiguration::Modifie() {
  // Widgets emit the same signals when the program fills them as when the user types, so changes
  // made during a filling are ignored here.
  if (!EstAffichageCharge || FRemplissage) return;
  EstModifNonSauvegardees = true;
  BtnValider->setEnabled(true);
}

// Keeps the "Tester" button in step with the typed server: enabled when the name differs from the
// last one tested, ignoring case and outer spaces. With "SRV1" tested, " srv1" leaves it off and
// "SRV2" turns it on.
void TFormConfiguration::ServeurModifie(bool Dossiers) {
  Modifie();
  if (FRemplissage) return;
  QLineEdit* edit = Dossiers ? EditSrvDossiers : EditSrvCommuns;
  QPushButton* bouton = Dossiers ? BtnTesterDossiers : BtnTesterCommuns;
  QPushButton* autre = Dossiers ? BtnTesterCommuns : BtnTesterDossiers;
  std::string& teste = Dossiers ? SrvSQLDossiersEnCours : SrvSQLCommunsEnCours;
  const std::string valeur = UpperCase(Trim(S(edit)));
  bouton->setEnabled(valeur != teste);
  // When both boxes name the same server and the other button is already off, one test serves for
  // both, so this name is recorded as tested as well.
  if (!autre->isEnabled() && UpperCase(Trim(S(EditSrvCommuns))) == UpperCase(Trim(S(EditSrvDossiers)))) {
    teste = valeur;
    bouton->setEnabled(false);
  }
}

// Overwrites only what the window shows. The number and the label of Config are not touched, which
// is why callers start from a copy of ConfigRep or from ConfigRep itself.
void TFormConfiguration::SaisirConfigRep(TConfigRep& Config) const {
  for (const TLienValeurEnv& l : LiensChamps)
    if (QLineEdit* e = Champ(l.Nom)) Config.*l.Membre = S(e);
  Config.WinConfigMaj = CheckConfigMaj->isChecked();
  Config.WinRecupParamPerso = CheckRecupParamPerso->isChecked();
  // AfficherEnvironnement ticks the box for 2 alone, so the unticked box must be written as
  // another value.
  Config.ProgrammeGed = CheckGED->isChecked() ? 2 : 0;
  Config.DocoraForcerCodeCabinet = CheckForcerCodeCabinet->isChecked();
  Config.VerifierMajFtp = CheckVerifierMaj->isChecked();
}

// Returns true when the typed values pass the rules of TGestionEnvironnements, and saves nothing.
// The rules work on a copy and may complete it, and may ask the user questions through Demander.
// On a refusal the message is shown, if there is one, and the field at fault is brought into view
// with the focus.
bool TFormConfiguration::VerifierSaisie() {
  TConfigRep saisi = ConfigRep;
  SaisirConfigRep(saisi);
  TGestionEnvironnements::TContexteSaisie contexte;
  contexte.RepExeSpec = !RepExeSpec.empty() || FMsix;
  contexte.CommunsSQLAvant = !Trim(ConfigRep.WinAdrSrvDonnees).empty();
  // The state of a test button tells the rules whether its server still waits for a test, so these
  // buttons carry meaning beyond their look.
  contexte.TesterCommunsActif = BtnTesterCommuns->isEnabled();
  contexte.TesterDossiersActif = BtnTesterDossiers->isEnabled();
  contexte.ActiverGED = CheckGED->isChecked();
  contexte.Demander = Demander;
  const std::optional<TRefusSaisie> refus = TGestionEnvironnements::VerifierSaisie(saisi, ConfigRep, contexte);
  if (!refus) {
    // The values the checks completed ("%localAppData%", servers put back) are the ones saved.
    const bool remplissage = FRemplissage;
    FRemplissage = true;
    // EnregistrerConfig reads the widgets again and not this copy, so the completed values must be
    // put back in the fields or they would be lost. FRemplissage keeps this from counting as
    // typing, and its former state is restored afterwards.
    for (const char* nom : {"WinCommun", "WinLedra", "RudIded", "WinAdrSrvDonnees", "WinAdrSrvDossiers"})
      for (const TLienValeurEnv& l : LiensChamps)
        if (std::string(l.Nom) == nom && S(Champ(nom)) != saisi.*l.Membre) Champ(nom)->setText(Q(saisi.*l.Membre));
    FRemplissage = remplissage;
    return true;
  }
  if (!refus->Message.empty()) Avertir(refus->Message);
  QLineEdit* champ = Champ(refus->Champ);
  if (champ) {
    // Climbs from the field to the page that holds it. EditCommun sits in PanneauAvance, which is
    // not a page, then in OngletProduction, which is. A field of the DOS page, when that page is
    // not inserted, reaches no page and the current tab stays.
    QWidget* onglet = champ->parentWidget();
    while (onglet && Onglets->indexOf(onglet) < 0) onglet = onglet->parentWidget();
    if (onglet) Onglets->setCurrentWidget(onglet);
    // The advanced folders may be folded, and a hidden field cannot take the focus. Ticking the
    // button opens the panel.
    if (champ->parentWidget() == PanneauAvance && !BtnAvance->isChecked()) BtnAvance->setChecked(true);
    champ->setFocus();
  }
  return false;
}

// Describes the environment from ConfigRep, not from the fields, so unsaved typing is not seen:
// EnregistrerConfig calls it after saving. When the server rules report something to copy, the
// copy window opens with the folders found empty as its proposals.
void TFormConfiguration::InitialiserRepertoires() {
  TEnvironnementSaisi env;
  env.Libelle = ConfigRep.Libelle;
  env.RepProgramme = ConfigRep.WinProgramme;
  env.RepProgrammeSpecifique = RepExeSpec;
  env.RepEtats = ConfigRep.VedOvavo;
  env.RepCommun = ConfigRep.WinCommun;
  env.SrvCommuns = ConfigRep.WinAdrSrvDonnees;
  env.SrvDossiers = ConfigRep.WinAdrSrvDossiers;
  env.ServeurPraxova = ConfigRep.DocoraServeur;
  env.BasePraxova = ConfigRep.DocoraBase;
  bool programmesVides = false, etatsVides = false;
  bool proposer = false;
  try {
    proposer = TServeursSQL::InitialiserRepertoires(env, false, programmesVides, etatsVides);
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
  // Stays false when the call above throws, so after the warning the copy window is not opened.
  if (!proposer) return;
  TFormConfirmationCopieRepConfig copie(this);
  copie.LibelleEnvEnCours = ConfigRep.Libelle;
  copie.EstRepExeACopier = programmesVides;
  copie.EstRepEtatsACopier = etatsVides;
  copie.EstConfigAccess = Trim(ConfigRep.WinAdrSrvDonnees).empty();
  // The program-specific folder, when there is one, takes the place of the environment's own
  // program folder.
  copie.RepProgrammeDest = RepExeSpec.empty() ? ConfigRep.WinProgramme : RepExeSpec;
  copie.RepEtatsDest = ConfigRep.VedOvavo;
  copie.RepCommunsDest = ConfigRep.WinCommun;
  copie.ShowModal();
}

// Copies the fields into ConfigRep and saves it under its current number. Returns false after a
// warning when saving throws, and the changes then still count as unsaved. Callers must have run
// VerifierSaisie, since nothing but the specific folder is checked here.
bool TFormConfiguration::EnregistrerConfig() {
  SaisirConfigRep(ConfigRep);
  if (UserAdmin) {
    // Written by an administrator only, as the key belongs to the machine. An empty field is
    // written too, which removes the specific folder, while an invalid path leaves the stored one
    // alone.
    const std::string specifique = Trim(S(EditProgrammeSpec));
    if (specifique.empty() || RepertoireValide(specifique))
      KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleProduction, "RepExe", specifique);
  }
  try {
    ConfigRep.Enregistrer(true);
  } catch (const Exception& e) {
    Avertir(e.Message());
    return false;
  }
  InitialiserRepertoires();
  // Finds the number again by the label shown, so a renamed environment needs its new name in the
  // list before this runs. RenommerEnvironnement sets the item text first for that reason.
  const int index = ComboEnvironnement->findText(Q(LibelleAffiche()), Qt::MatchExactly);
  if (index >= 0) ConfigRep.NumConfig = index;
  EstModifNonSauvegardees = false;
  BtnValider->setEnabled(false);
  return true;
}

// Renames the current environment and saves the other typed fields with it. Returns true only when
// the save succeeded. A refused name or a failed check puts the former label back, and the window
// leaves the modification in each case.
bool TFormConfiguration::RenommerEnvironnement(const std::string& Nom) {
  std::vector<std::string> libelles;
  for (int i = 0; i < ComboEnvironnement->count(); ++i) libelles.push_back(ComboEnvironnement->itemText(i).toStdString());
  const int index = ConfigRep.NumConfig;
  const auto retablir = [&] {
    const QSignalBlocker b(ComboEnvironnement);
    ComboEnvironnement->setEditText(Q(LibelleAffiche()));
    // The default set, at -1, has no item in the list, hence the test on the index here and below.
    if (index >= 0) ComboEnvironnement->setItemText(index, Q(LibelleAffiche()));
  };
  if (const std::optional<std::string> refus = TGestionEnvironnements::RefusNom(Nom, libelles)) {
    Avertir(*refus);
    retablir();
    PasserEnModification(false);
    return false;
  }
  const std::string ancien = ConfigRep.Libelle;
  // VerifierSaisie starts from a copy of ConfigRep, and SaisirConfigRep does not carry the label,
  // so the new name has to be in ConfigRep before the check and the save.
  ConfigRep.Libelle = Nom;
  if (index >= 0) ComboEnvironnement->setItemText(index, Q(Nom.substr(0, LongueurChoix)));
  bool fait = false;
  if (VerifierSaisie()) {
    fait = EnregistrerConfig();
  } else {
    ConfigRep.Libelle = ancien;
    retablir();
  }
  PasserEnModification(false);
  return fait;
}

// Leaves the current environment and loads the one at Index. Pending changes are saved or dropped
// at the user's choice, and a new configuration gets its folders prepared on the way out. This
// comes before the reading below, because those steps still work on the old ConfigRep.
void TFormConfiguration::ChangerEnvironnement(int Index) {
  if (EstModifNonSauvegardees) {
    if (Demander("Des modifications sont en cours et n'ont pas été enregistrées.\r\nVoulez-vous les enregistrer ?")) {
      if (!VerifierSaisie()) {
        // The combo box has already moved to the new item. After a refusal it is put back on the
        // environment still shown, with signals blocked.
        const QSignalBlocker b(ComboEnvironnement);
        ComboEnvironnement->setCurrentIndex(ConfigRep.NumConfig);
        return;
      }
      // Prepares the folders itself after saving, so this branch does not call
      // InitialiserRepertoires as the two others do.
      EnregistrerConfig();
    } else if (NouvelleConfig) {
      InitialiserRepertoires();
    }
  } else if (NouvelleConfig) {
    InitialiserRepertoires();
  }
  NouvelleConfig = false;
  try {
    // Starts from an empty set so that values of the previous environment cannot remain if the
    // reading fails.
    ConfigRep = TConfigRep();
    ConfigRep.NumConfig = Index;
    ConfigRep.Lire();
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
  EstModifNonSauvegardees = false;
  AfficherEnvironnement();
}

// Creates an environment after settling the current one. A pending name is saved or dropped, the
// fields are checked, the dialog gives the name and folders, and the current set is saved before
// ConfigRep is replaced by the new one. A refusal or a cancel on the way leaves without adding
// anything.
void TFormConfiguration::Ajouter() {
  const std::string texte = ComboEnvironnement->currentText().toStdString();
  if (EstModifEnCours && texte != LibelleAffiche()) {
    if (Demander("Votre libellé a été modifié, voulez-vous l'enregistrer ?")) {
      if (!RenommerEnvironnement(texte)) return;
    } else {
      const QSignalBlocker b(ComboEnvironnement);
      ComboEnvironnement->setEditText(Q(LibelleAffiche()));
    }
  }
  if (!VerifierSaisie()) return;
  TFormAjoutEnvironnement dialogue(this);
  dialogue.EstRepSpecProgrammesAffiche = !RepExeSpec.empty() || FMsix;
  dialogue.RepSpecProgrammes = RepExeSpec;
  if (dialogue.ShowModal() != QDialog::Accepted) return;
  // The count is also the number given to the new environment: with 0, 1 and 2 present, the new
  // one is 3. The limit lets 99 grow to 100 and refuses the next.
  const int nombre = static_cast<int>(EnvironnementsKEL().ListeEnvironnements().size());
  if (nombre >= 100) {
    Avertir("Vous avez atteint le nombre maximum d'environnements autorisés !");
    return;
  }
  std::vector<std::string> libelles;
  for (int i = 0; i < ComboEnvironnement->count(); ++i) libelles.push_back(ComboEnvironnement->itemText(i).toStdString());
  const std::string nom = dialogue.Nom();
  if (const std::optional<std::string> refus = TGestionEnvironnements::RefusNom(nom, libelles)) {
    Avertir(*refus);
    return;
  }
  // Noted before EnregistrerConfig, which clears the unsaved flag.
  const bool initialiser = EstModifNonSauvegardees || NouvelleConfig;
  if (!EnregistrerConfig()) return;
  if (initialiser) InitialiserRepertoires();
  PasserEnModification(false);
  ConfigRep = TGestionEnvironnements::NouvelEnvironnement(nombre, nom, dialogue.RepProgrammes(), dialogue.RacineDonnees(),
                                                          !RepExeSpec.empty() || FMsix);
  try {
    ConfigRep.Enregistrer(true);
  } catch (const Exception& e) {
    Avertir(e.Message());
  }
  RemplirChoix();
  // Marks the environment as new until the user leaves it: its servers can be tested, and its
  // folders are prepared when another environment is chosen or the window is closed.
  NouvelleConfig = true;
  EstModifNonSauvegardees = false;
  AfficherEnvironnement();
  Onglets->setCurrentWidget(OngletProduction);
}

// The rules decide and ask for confirmation through Demander. No refusal means the environment is
// deleted; an empty refusal stops without a message, and an exception is treated as a refusal with
// its text.
void TFormConfiguration::Supprimer() {
  const int numero = ConfigRep.NumConfig;
  std::optional<std::string> refus;
  try {
    refus = TGestionEnvironnements::SupprimerEnvironnement(numero, Demander);
  } catch (const Exception& e) {
    refus = e.Message();
  }
  if (refus) {
    if (!refus->empty()) Avertir(*refus);
    return;
  }
  RemplirChoix();
  // The next environment takes the number of the deleted one. Of three, deleting 2 leaves two
  // items and shows 1, while deleting 0 shows the new 0.
  const int index = std::min(numero, ComboEnvironnement->count() - 1);
  // Both flags are cleared before the change, otherwise ChangerEnvironnement could save the
  // deleted environment again or prepare folders for it.
  NouvelleConfig = false;
  EstModifNonSauvegardees = false;
  ChangerEnvironnement(index);
}

void TFormConfiguration::Valider() {
  if (EstModifEnCours) {
    const std::string texte = ComboEnvironnement->currentText().toStdString();
    if (texte != LibelleAffiche()) {
      // Cleared before renaming, so that the closing call to PasserEnModification inside
      // RenommerEnvironnement only locks the fields. That method also saves, hence the return.
      EstModifEnCours = false;
      RenommerEnvironnement(texte);
      return;
    }
  }
  if (!VerifierSaisie()) return;
  EnregistrerConfig();
  // With the flag already off, the call below goes straight to locking the fields and does not
  // check or save a second time.
  EstModifEnCours = false;
  PasserEnModification(false);
}

// Tests the server on what is typed, not on ConfigRep. The call may change the names and the
// states of both buttons in env, and these are copied back after a success. A false return or an
// exception leaves the window as it was.
void TFormConfiguration::Tester(bool Dossiers) {
  TEnvironnementSaisi env;
  env.Libelle = ConfigRep.Libelle;
  env.RepProgramme = S(EditProgramme);
  env.RepCommun = S(EditCommun);
  env.SrvCommuns = S(EditSrvCommuns);
  env.SrvDossiers = S(EditSrvDossiers);
  env.ServeurPraxova = S(EditServeurPraxova);
  env.BasePraxova = S(EditBasePraxova);
  env.TesterCommunsActif = BtnTesterCommuns->isEnabled();
  env.TesterDossiersActif = BtnTesterDossiers->isEnabled();
  try {
    if (!TServeursSQL::TesterServeurSQL(env, Dossiers)) return;
  } catch (const Exception& e) {
    Avertir(e.Message());
    return;
  }
  // The order matters: setText runs ServeurModifie, which recomputes the buttons from the last
  // tested names. Recording the tested name and setting the buttons afterwards makes the result of
  // the test prevail.
  EditSrvCommuns->setText(Q(env.SrvCommuns));
  EditSrvDossiers->setText(Q(env.SrvDossiers));
  (Dossiers ? SrvSQLDossiersEnCours : SrvSQLCommunsEnCours) = UpperCase(Trim(Dossiers ? env.SrvDossiers : env.SrvCommuns));
  BtnTesterCommuns->setEnabled(env.TesterCommunsActif);
  BtnTesterDossiers->setEnabled(env.TesterDossiersActif);
}

void TFormConfiguration::RacineQuittee() {
  const std::string nouvelle = S(EditRacine);
  // The field can be left without a change, and the question below is asked only for a root that
  // differs from the last one known.
  if (nouvelle == FAncienneValeurRepDonnees) return;
  if (!Demander("En confirmant, tous les chemins contenant l'ancien répertoire des données seront remplacés.\r\nÊtes-vous sûr ?")) {
    const QSignalBlocker b(EditRacine);
    EditRacine->setText(Q(FAncienneValeurRepDonnees));
    return;
  }
  TConfigRep saisi = ConfigRep;
  SaisirConfigRep(saisi);
  // The replacement is made on a copy of the typed values and then written to the seven fields
  // listed below. Their setText marks the set as changed, but nothing is saved yet.
  TGestionEnvironnements::RemplacerRacine(saisi, FAncienneValeurRepDonnees, nouvelle);
  for (const char* nom : {"WinCommun", "WinLedra", "RudIded", "WinTransfert", "VedOvavo", "WinImages", "ImageFond"})
    for (const TLienValeurEnv& l : LiensChamps)
      if (std::string(l.Nom) == nom) Champ(nom)->setText(Q(saisi.*l.Membre));
  const QSignalBlocker b(EditRacine);
  // The root is computed again from the resulting folders instead of keeping the typed text, and
  // remembered so that the next exit from the field asks nothing.
  EditRacine->setText(Q(TGestionEnvironnements::RacineDonnees(saisi.WinCommun, saisi.WinLedra, saisi.RudIded)));
  FAncienneValeurRepDonnees = S(EditRacine);
}

void TFormConfiguration::ConfigMajBasculee(bool Coche) {
  Modifie();
  if (FRemplissage) return;
  // The dependent option starts unticked at each change of this box and can be ticked only while
  // it is on.
  CheckRecupParamPerso->setChecked(false);
  CheckRecupParamPerso->setEnabled(Coche);
  if (!Coche) return;
  // One environment only is the source of the local updates.
  for (int n = 0; EnvironnementKELUtils::ExisteCleEnvDansBDR(n); ++n) {
    // The others are rewritten at once, without waiting for "Valider", while the current
    // environment's own value waits for its save. The loop stops at the first number without a
    // key, so it relies on numbers that follow each other from 0. A set that fails is reported and
    // the loop goes on.
    if (n == ConfigRep.NumConfig) continue;
    TConfigRep autre;
    autre.NumConfig = n;
    try {
      autre.Lire();
      if (!autre.WinConfigMaj && !autre.WinRecupParamPerso) continue;
      autre.WinConfigMaj = false;
      autre.WinRecupParamPerso = false;
      autre.Enregistrer(true);
    } catch (const Exception& e) {
      Avertir(e.Message());
    }
  }
}

// Saves a copy under -1, the set that Ouvrir reads at the next opening to find the environment by
// its label. Config itself keeps its number.
void TFormConfiguration::EnregistrerCommeDefaut(const TConfigRep& Config) {
  TConfigRep defaut = Config;
  defaut.NumConfig = -1;
  defaut.Enregistrer(true);
  // With the commons on an SQL server, no folder is created here.
  if (EnvironnementsKEL().EnvironnementCommunsSQL()) return;
  std::error_code ec;
  for (const std::string& d : {defaut.WinProgramme, defaut.WinCommun, defaut.WinLedra, defaut.RudIded, defaut.VedOvavo,
                               defaut.WinImages, defaut.WinTemporaire, defaut.WinTresquin})
    if (!Trim(d).empty() && TGestionEnvironnements::ContientLecteur(d)) std::filesystem::create_directories(d, ec);
  if (!Trim(defaut.WinCommun).empty()) std::filesystem::create_directories(std::filesystem::path(defaut.WinCommun) / "Base", ec);
}

void TFormConfiguration::closeEvent(QCloseEvent* Event) {
  // A forced closing skips the checks, the saving of the default set and the questions.
  if (EstFermetureForcee) {
    Event->accept();
    return;
  }
  if (VerifierSaisie()) {
    if (NouvelleConfig) InitialiserRepertoires();
    TConfigRep saisi = ConfigRep;
    SaisirConfigRep(saisi);
    try {
      // An exception while saving the default set is shown but does not keep the window open. Only
      // a refused check leads to the question below, where answering No ignores the event and
      // keeps the window.
      EnregistrerCommeDefaut(saisi);
    } catch (const Exception& e) {
      Avertir(e.Message());
    }
    Event->accept();
    return;
  }
  if (Demander("Voulez-vous quitter sans enregistrer les modifications ?"))
    Event->accept();
  else
    Event->ignore();
}

void TFormConfiguration::keyPressEvent(QKeyEvent* Event) {
  // The suite's hidden-options key (F2, F12 in a remote session) with Ctrl shows the DOS tab and the rarely used
  // options.
  if (Event->key() == Qt::Key_F1 + (ToucheParametresCaches() - 112) && (Event->modifiers() & Qt::ControlModifier)) {
    // Inserted just before the preferences, and only if it is not there yet, so pressing the keys
    // twice adds one tab. The key code is turned into Qt's by its distance from 112: 113 gives
    // Qt::Key_F2.
    if (Onglets->indexOf(OngletDOS) < 0) Onglets->insertTab(Onglets->indexOf(OngletPreferences), OngletDOS, "Applications DOS");
    CheckForcerCodeCabinet->setVisible(true);
    for (QLineEdit* e : {EditTresquin, EditEtats, EditImages}) MontrerLigne(e, true);
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TConfiguration::Executer(QWidget* Parent) {
  TFormConfiguration f(Parent);
  // An index outside the tabs is ignored, leaving the tab already current.
  if (AffichageOnglet >= 0 && AffichageOnglet < f.Onglets->count()) f.Onglets->setCurrentIndex(AffichageOnglet);
  // The window is not shown yet, so isVisible would be false for any widget. isVisibleTo tells
  // whether the panel would appear with the window, which keeps the choice made by
  // AfficherEnvironnement; BoutonsParamDefaut can only hide it further.
  f.PanneauParamDefaut->setVisible(f.PanneauParamDefaut->isVisibleTo(&f) && BoutonsParamDefaut);
  f.exec();
  // The requested tab serves for one opening only; the next starts on the first.
  AffichageOnglet = 0;
}

void InstallerFenetreConfiguration() {
  // Starts from the services already installed and replaces one entry, so the others are kept.
  // Code that knows only TServicesCommun can then open this window without depending on Qt.
  TServicesCommun services = ServicesCommunEnCours();
  services.ExecuterConfiguration = [] { TConfiguration().Executer(); };
  DefinirServicesCommun(std::move(services));
}

}  // namespace kel
