// The report selection dialog ("Génération de document"): which documents, which outputs (paper, document
// store, e-mail, PDF), copies and printer, document name, PDF path, opening, sealing, watermark and PDF
// password. The user's last choices are kept in the registry under the owner's key, untouched while a UI
// macro replays. The preview also uses it unshown, as the holder of choices fixed in advance.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reports/U_ChoixImpression.h"
#include "ui/qt/KELFormes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrintDialog;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace kel {

class TFormChoixEtats : public TFicheMacro {
public:
  explicit TFormChoixEtats(QWidget* Parent = nullptr);
  ~TFormChoixEtats() override;

  void SetPaginer(bool Valeur) { FPaginer = Valeur; }
  std::function<void(TFormChoixEtats& Sender)> SurAfficher;
  const TChoixUtilImpression& ChoixUtilImpression() const { return FChoixUtilImpression; }
  void SetCheminEtats(const std::string& Valeur) { FCheminEtats = Valeur; }
  const std::string& CheminEtats() const { return FCheminEtats; }
  const std::string& MotDePasse() const { return FMotDePasse; }

  std::string NomDocument() const;
  void SetNomDocument(const std::string& Valeur);
  int NbSelectionnes() const;
  int NbCopies() const;
  std::string Tampon() const;
  void SetTampon(const std::string& Code);
  void SetEmailDossier(const std::string& Valeur);
  bool Certifier() const;
  std::string CheminNomDuPDF() const;
  bool OuvrirPDF() const;

  void Initialisation(const TChoixUtilImpression& Choix);
  void RemplirCheckListBox(const std::vector<std::string>& SL);
  // Line Index of the document list ticked or not.
  bool Coche(int Index) const;
  void SetCoche(int Index, bool Valeur);
  // Shows the dialog modally: Initialisation, the remembered choices, then the user.
  int ShowModal();
  // "Générer": true when the dialog closes with OK.
  bool Generer();
  void Annuler();

  // The platform's printers; the printer list is empty on a machine without any. Tests may replace it.
  static std::function<std::vector<std::string>()> ListerImprimantes;
  // The watermark choice ("Filigrane..."); the stamps window by default.
  static std::function<bool(std::string& Code)> ChoisirTamponDialogue;

  // Controls under their names, for the owner (document-store settings) and the tests.
  QListWidget* CheckListBoxEtats = nullptr;
  QCheckBox* CheckBoxSelTout = nullptr;
  QCheckBox* CheckBoxPaginerSelection = nullptr;
  QLineEdit* EditNomDoc = nullptr;
  QCheckBox* CheckBoxImprimer = nullptr;
  QComboBox* ComboBoxListPrinters = nullptr;
  QPushButton* XPBitBtnImprimantes = nullptr;
  QLineEdit* EditNbCopies = nullptr;
  QSpinBox* UpDown = nullptr;
  QLabel* ContexteImprimante = nullptr;
  QCheckBox* CheckBoxMail = nullptr;
  QLabel* LabelMail = nullptr;
  QCheckBox* CheckBoxGed = nullptr;
  QRadioButton* RadioButtonGedAuto = nullptr;
  QRadioButton* RadioButtonGedManuel = nullptr;
  QGroupBox* GroupBoxCertifier = nullptr;
  QCheckBox* CheckBoxCertifier = nullptr;
  QCheckBox* CheckBoxPdf = nullptr;
  QLineEdit* EditCheminNomPDF = nullptr;
  QPushButton* XPBitBtnCheminPDF = nullptr;
  QCheckBox* CheckBoxOuvrirPDF = nullptr;
  QLabel* LabelTampon = nullptr;
  QPushButton* BitBtnTampon = nullptr;
  QPushButton* BitBtnRAZTampon = nullptr;
  QLineEdit* EditMDP = nullptr;
  QPushButton* XPBitBtnGenerer = nullptr;
  QPushButton* XPBitBtnAnnuler = nullptr;
  QWidget* PanelEtats = nullptr;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void ClicPdf();
  void ClicSelTout();
  void NomDocChange();
  void CheminPDFChange();
  void ParcourirPDF();
  void ConfigurerImprimante();
  void ChargerRegistre();
  void EnregistrerRegistre();
  void Fermeture();
  std::string CheminRegistre() const;

  bool FPaginer = false;
  TChoixUtilImpression FChoixUtilImpression;
  std::string FCheminEtats;
  std::string FMotDePasse;
  std::string FImprimante;
  bool FFermee = true;
  bool FMajEnCours = false;
  QPrintDialog* FPrintDialog = nullptr;
};

}  // namespace kel
