// The once-only offer of the annualised Fillon reduction of 2012: the employees whose activity began or
// ended in the first weeks of 2012, their edition, and the recalculation of every establishment's payslips.
// The texts and the reads are TLogiqueMajFillon2011's (data/migration/EtapeFillon2011.h).
// InstallerDialogueMajFillon2011Qt makes it the dialog of the update step. Main thread only.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "data/migration/EtapeFillon2011.h"
#include "ui/TQRTexte.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormMajFillon2011 : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormMajFillon2011(QWidget* Parent = nullptr);
  ~TFormMajFillon2011() override;

  const std::string& CheminBase() const { return FCheminBase; }
  void SetCheminBase(const std::string& Valeur) { FCheminBase = Valeur; }
  // Shown modally when the base's year is after 2011, once its base is connected and the list filled (a refused
  // connection raises before anything shows); EConvertError for a file name without a year.
  void AfficherFeuille();

  void XPBitBtnrRecalClick();
  void XPBitBtnEditionClick();

  QFrame* PanelInfo;
  QLabel* Label4;
  QLabel* Label1;
  QFrame* PanelAvertissement;
  QPlainTextEdit* Memo1;
  QGroupBox* GroupBox2;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label5;
  QLabel* Label6;
  QListWidget* ListBox;
  QPushButton* XPBitBtnEdition;
  QFrame* PanelBouton;
  QPushButton* XPBitBtnrRecal;
  QPushButton* XPBitBtnRien;
  TQRTexte QRTexte;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void FormShow();
  std::string FCheminBase;
  std::unique_ptr<TLogiqueMajFillon2011> DBDPaie;
  // AfficherFeuille connected the base and filled the list before showing.
  bool FPrete = false;
};

void InstallerDialogueMajFillon2011Qt();

}  // namespace kel
