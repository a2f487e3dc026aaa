// "Mise en page du dossier annuel": the firm's model of the annual file (booklet/ModeleDossierAnnuel.h) in
// its window. The annual-file builder and the batch print of worksheets load it without showing it
// (ChargerFiche) and read the paths. Closing writes the model only when a box or a text changed since it was
// shown; a model the table cannot hold is shown as an error and the window stays open. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "booklet/ModeleDossierAnnuel.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormModeleDossierAnnuel : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormModeleDossierAnnuel(QWidget* Parent = nullptr);

  // The layouts of the "Sommaire" subfolder in both lists, every box unticked, then the stored lines applied.
  void ChargerFiche();
  // The model as the window holds it.
  TModeleDossierAnnuel Modele() const;

  std::string PageDeGarde() const;
  std::string Sommaire() const;
  std::string Intercalaire() const;
  std::string IntercalaireGED() const;

  // The file chooser of the "..." buttons, opened in that folder: the file chosen, empty when none. The
  // program's own dialog by default.
  std::function<std::string(const std::string& Dossier)> ChoisirFichier;

  QCheckBox* CheckBoxPageGarde;
  QComboBox* ComboBoxPageGarde;
  QCheckBox* CheckBoxSommaire;
  QComboBox* ComboBoxSommaire;
  QCheckBox* CheckBoxIntercal;
  QLineEdit* EditIntercal;
  QPushButton* BtnIntercal;
  QCheckBox* CheckBoxIntercalDocGED;
  QLineEdit* EditIntercalDocGED;
  QPushButton* BtnIntercalDocGED;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;
  void done(int Resultat) override;

private:
  void AppliquerModeleDA(const std::string& Ligne);
  void ClicListe(QCheckBox* Case, QComboBox* Liste, const char* Defaut);
  void ClicTexte(QCheckBox* Case, QLineEdit* Texte, QPushButton* Bouton, const char* Defaut);
  void Parcourir(QLineEdit* Texte);

  TModeleDossierAnnuel FNote;
  bool FMontre = false;
};

}  // namespace kel
