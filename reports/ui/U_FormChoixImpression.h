// The output-choice dialog of the report previews ("Génération de document"): print, PDF file, document
// store (automatic or by hand), e-mail, sealing by the signing tool, a PDF password. It collects and checks
// the choice, remembers it per report family in the registry (never while a UI macro plays) and hands it
// back as a set of outputs; the preview carries them out. File paths are joined with "/".
#pragma once

#include <QDialog>

#include <string>

#include "reports/U_ChoixImpression.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kel {

// The print dialog over the program's printer, answered by the UI macro when one plays; true when accepted.
bool ExecuterDialogueImpressionQt(QWidget* Parent);

class TFormChoixImpression : public QDialog {
public:
  static constexpr const char* TexteAucuneImprimante = "Aucune imprimante disponible";

  explicit TFormChoixImpression(QWidget* Parent = nullptr);

  std::string MotDePasse() const { return FMotDePasse; }
  void SetMotDePasse(const std::string& Valeur) { FMotDePasse = Valeur; }
  const TChoixUtilImpression& ChoixUtilImpression() const { return FChoix; }
  std::string NomDocument() const;
  void SetNomDocument(const std::string& Valeur);
  void SetEmailDossier(const std::string& Valeur);
  bool Certifier() const;
  void SetCheminEtats(const std::string& Valeur) { FCheminEtats = Valeur; }
  std::string CheminNomDuPDF() const;
  bool OuvrirPDF() const;
  // The document-store choices offered (the owner has a filing handler).
  void ActiverGED(bool Actif);
  // Page range offered by the print dialog (0, 0: none).
  int PremierePage = 0, DernierePage = 0;

  // What showing the dialog does: cleared state, remembered choices, printers, sealing.
  void Preparer();
  // "Générer": true when the choice is accepted (the dialog then closes with OK).
  bool Generer();
  // What the outputs need of the dialog after it was accepted.
  TChoixSorties Choix() const;
  // "&Annuler".
  void Annuler();
  void reject() override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void RemplirImprimantes();
  void SuivreCasePDF();
  void NomDocumentModifie();
  void CheminModifie();
  void Parcourir();

  std::string FMotDePasse;
  TChoixUtilImpression FChoix{cuiAucun};
  std::string FCheminEtats;
  bool FEnEcriture = false;

  QLineEdit* EditNomDocument;
  QCheckBox* CheckBoxImprimer;
  QComboBox* ComboBoxImprimante;
  QPushButton* BtnConfiguration;
  QLabel* ImageImprimante;
  QCheckBox* CheckBoxPDF;
  QLineEdit* EditChemin;
  QPushButton* BtnParcourir;
  QCheckBox* CheckBoxOuvrirPDF;
  QCheckBox* CheckBoxGED;
  QRadioButton* RadioButtonAuto;
  QRadioButton* RadioButtonManuel;
  QCheckBox* CheckBoxMail;
  QLabel* LabelEmail;
  QCheckBox* CheckBoxCertifier;
  QLineEdit* EditMotDePasse;
  QPushButton* XPBitBtnAnnuler;
  QPushButton* XPBitBtnGenerer;
};

}  // namespace kel
