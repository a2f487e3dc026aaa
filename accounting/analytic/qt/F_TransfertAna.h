// The transfer window "Transfert analytique" (every posting of a section) or "Transfert d'imputation
// analytique" (the postings of one entry line): the origin section shown, the destination picked with the
// section search, "&Valider" checking it is complete and moving the postings (TransfertAna.h). The revision
// windows open it. Main thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <string>

#include "accounting/analytic/TransfertAna.h"

namespace kel {

class TFormTransfertAna : public QDialog {
  Q_OBJECT
public:
  explicit TFormTransfertAna(QWidget* Parent = nullptr);

  // Set by the caller before AfficherFeuille.
  TModeTransfert FModeTranfert = mtSection;
  int FCodeEcriture = 0;  // mtMouvement: the entry line whose postings move
  int FNbNivAna = 1;
  std::string FSectionNiv1, FSectionNiv2, FSectionNiv3;
  std::string FLibSectNiv1, FLibSectNiv2, FLibSectNiv3;
  // The destination, once validated.
  std::string FRetourNiv1, FRetourNiv2, FRetourNiv3;

  // Prepared and shown modally; mrOk once the postings moved.
  int AfficherFeuille();

  QLabel* LabelInformation;
  std::array<QLabel*, 3> LibellesOrigine, CodesOrigine, LibellesDestination;
  QLineEdit *EditNiv1Dest, *EditNiv2Dest, *EditNiv3Dest;
  QPushButton *XPBitBtnChercherSectDest, *XPBitBtnValider, *XPBitBtnFermer;

  void XPBitBtnChercherSectDestClick();
  void XPBitBtnValiderClick();

private:
  std::array<QLineEdit*, 3> Destinations() const { return {EditNiv1Dest, EditNiv2Dest, EditNiv3Dest}; }
};

}  // namespace kel
