// The read-only window of a directory set.
#include "dossier/admin/qt/F_ParamComptaNomade.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "dossier/U_EnvironnementKELRepertoires.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/KELParametre.h"

namespace kel {

// Copies a directory set into read-only controls, so that nothing shown here can be written back
// to the set.
TFormParamComptaNomade::TFormParamComptaNomade(const TConfigRep& Config, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QString::fromUtf8("Paramètres de connexion"));
  auto* formulaire = new QFormLayout;
  // Captions are paired with the addresses of Config's strings, which are read during this loop
  // only: the edits keep copies, so Config may go away afterwards. The caption is also the key in
  // Champs and must therefore be unique.
  const std::pair<const char*, const std::string*> lignes[] = {
      {"Programmes", &Config.WinProgramme},       {"Communs", &Config.WinCommun},
      {"Comptabilité/Immobilisation", &Config.WinLedra}, {"Paie", &Config.RudIded},
      {"Temporaire", &Config.WinTemporaire},      {"Etats", &Config.VedOvavo},
      {"Images", &Config.WinImages},              {"Nom du serveur Praxova", &Config.DocoraServeur},
      {"Nom de la base Praxova", &Config.DocoraBase}, {"Chemin de transfert sur le serveur", &Config.WinTransfert},
      {"Image de fond", &Config.ImageFond}};
  for (const auto& [libelle, valeur] : lignes) {
    auto* edit = new QLineEdit(QString::fromStdString(*valeur), this);
    edit->setReadOnly(true);
    formulaire->addRow(QString::fromUtf8(libelle), edit);
    Champs[libelle] = edit;
  }
  ComboGED = new QComboBox(this);
  ComboGED->addItems({"Aucun", "KEL GED"});
  // The value 2 selects "KEL GED", and any other value shows "Aucun".
  ComboGED->setCurrentIndex(Config.ProgrammeGed == 2 ? 1 : 0);
  ComboGED->setEnabled(false);
  formulaire->addRow("KEL GED.", ComboGED);
  // The caption depends on the program's name: an empty name gives the connection file's wording,
  // any other the configuration file's.
  LabelFichier = new QLabel(QString::fromUtf8(NomApplication().empty() ? "Fichier de connexion" : "Fichier de configuration"), this);
  EditFichier = new QLineEdit(QString::fromStdString(KELParametre::Lire("/FICHIERCONFIG=")), this);
  EditFichier->setReadOnly(true);
  formulaire->addRow(LabelFichier, EditFichier);
  BtnFermer = new QPushButton("&Fermer", this);
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(formulaire);
  principal->addWidget(BtnFermer, 0, Qt::AlignRight);
}

void AfficherInfoConfig(const TConfigRep& Config) {
  // The dialog lives on the stack, and exec returns once the user has closed it.
  TFormParamComptaNomade fenetre(Config);
  fenetre.exec();
}

}  // namespace kel
