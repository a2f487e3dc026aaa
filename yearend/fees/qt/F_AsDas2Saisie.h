// "Saisie DAS2" (TFormAsDas2Saisie): one beneficiary of the fees return, its card's identity and address, its
// declared lines (current exercise on white, archived on blue, manual on green, no nature on red) of which a
// linked line changes only its nature, the manual lines added and removed, the benefits in kind, allowances, net
// VAT on author's rights and withholding, and the birth date when the declared year needs it. Closing checks
// the current line and the header, then replaces the beneficiary's rows in one write block. Qt 6 Widgets, main
// thread, modal; over the assistant's opened fees return.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/fees/SaisieDas2.h"

namespace kel {

class TDas2;

class TFormAsDas2Saisie : public TFicheBDD {
  Q_OBJECT
public:
  TFormAsDas2Saisie(const TDas2& Das2, QWidget* Parent = nullptr);
  int ShowModal();

  TDateTime DatePerDeb = 0, DatePerFin = 0;
  int32_t TierCode = 0;
  std::string TierCom;

  QLabel *LabelCompte, *LabelNom, *LabelSiret, *LabelProfession, *LabelAdresse1, *LabelAdresse2, *LabelAdresse3;
  // Columns: 0 "Date", 1 "Libellé", 2 "Montant", 3 "Nature".
  QTableWidget* DBGridLignes;
  QLabel* LabelTotal;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnEditions, *BitBtnFermer;
  // The header's choices hold the codes as item data.
  QComboBox *ComboAvantage, *ComboIndemnite, *ComboRetenue;
  QLineEdit *EditAvantage, *EditIndemnite, *EditTVA, *EditRetenue;
  QGroupBox* GroupBoxDateNaissance;
  QLineEdit* MaskEditDateNaissance;
  // The calculator over the amount cell (F12): Enter writes the rounded result, Escape leaves the amount as it was.
  QLineEdit* EditCalculatrice;

  const std::vector<TLigneSaisieDas2>& Lignes() const { return FLignes; }
  // The sum of the lines that carry a nature.
  Currency CalculerTotal() const;
  // A manual line appended, the cursor on its date.
  void AjouterLigne();
  // The current line removed after the question.
  void SupprimerLigne();
  // The checks of the current line and of the header: false (after its warning) at the first that fails.
  bool ControlerSaisie();
  // The checks, then the header and the lines written; the birth date when typed. False when refused.
  bool Enregistrer();
  void AfficherDateNaissance();
  // F7: the selected column of the current line takes the remembered value of the last line posted.
  void RappelerF7();
  void AfficherCalculatrice();
  void ValiderCalculatrice();
  // "Editions": saved, then the recap by nature of this beneficiary ("Aucune données à éditer !" without line).
  void Editions();

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void done(int Resultat) override;

private:
  const TDas2& FDas2;
  std::vector<TLigneSaisieDas2> FLignes;
  TLigneSaisieDas2 FSauvePourF7;
  // The row edited since it was entered (-1: none): leaving it posts it.
  int FLigneModifiee = -1;
  // The manual line added and not posted yet (-1: none): No to the removal's question gives it up.
  int FLigneInseree = -1;
  std::string FPays, FPrenom;
  bool FRemplissage = false;
  void Charger();
  void RemplirGrille();
  void Colorer(int Ligne);
  void CelluleModifiee(QTableWidgetItem* Item);
  void AjusterLargeurColonnes();
  // The edited line's checks (its warning when one fails), then it is remembered for F7.
  bool PosterLigne(int Ligne);
  // The checks of one line and of the header: false, after the warning and with the column or field of the check
  // that failed selected, at the first that fails.
  bool VerifierLigne(int Ligne);
  TEnteteSaisieDas2 Entete() const;
  // The header as typed (natures, amounts, birth date), to write the DAS2 row only when the user changed it.
  std::string CleEntete() const;
  std::string FEnteteLu;
  bool ExisteLigneDroits() const;
  // The remembered value of a column as its cell shows it.
  QString TexteRappelF7(int Colonne) const;
};

}  // namespace kel
