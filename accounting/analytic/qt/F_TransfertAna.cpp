// The transfer window (see F_TransfertAna.h).
#include "accounting/analytic/qt/F_TransfertAna.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Moves the postings of an analytic section, or of one entry line, to another section. The caller
// fills the public mode, section and label fields, then calls AfficherFeuille, which copies them
// into the controls and runs the window modally. The destination edits are read-only and get their
// codes from the section search; validating checks them, performs the transfer and fills the
// FRetour fields before closing with mrOk. A refused destination or a failed transfer leaves the
// window open.
QString QT(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

TFormTransfertAna::TFormTransfertAna(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormTransfertAna");
  auto* principal = new QVBoxLayout(this);
  auto* origine = new QGroupBox("Section d'origine ", this);
  auto* lo = new QGridLayout(origine);
  auto* destination = new QGroupBox("Section de destination ", this);
  auto* ld = new QGridLayout(destination);
  // Created before the loop because Destinations() builds its array from these three members at
  // each call: used earlier, it would return uninitialised pointers.
  EditNiv1Dest = new QLineEdit(destination);
  EditNiv2Dest = new QLineEdit(destination);
  EditNiv3Dest = new QLineEdit(destination);
  for (int n = 0; n < 3; ++n) {
    LibellesOrigine[n] = new QLabel(origine);
    CodesOrigine[n] = new QLabel(origine);
    CodesOrigine[n]->setObjectName(QString("LabelNiv%1Orig").arg(n + 1));
    lo->addWidget(LibellesOrigine[n], n, 0);
    lo->addWidget(CodesOrigine[n], n, 1);
    LibellesDestination[n] = new QLabel(destination);
    QLineEdit* e = Destinations()[n];
    e->setObjectName(QString("EditNiv%1Dest").arg(n + 1));
    // No typing: a destination comes from the search, whose result is filtered before it reaches
    // the edits.
    e->setReadOnly(true);
    ld->addWidget(LibellesDestination[n], n, 0);
    ld->addWidget(e, n, 1);
  }
  XPBitBtnChercherSectDest = new QPushButton("...", destination);
  XPBitBtnChercherSectDest->setObjectName("XPBitBtnChercherSectDest");
  ld->addWidget(XPBitBtnChercherSectDest, 0, 2);
  auto* information = new QGroupBox(this);
  auto* li = new QVBoxLayout(information);
  LabelInformation = new QLabel(information);
  LabelInformation->setAlignment(Qt::AlignCenter);
  li->addWidget(LabelInformation);
  principal->addWidget(origine);
  principal->addWidget(destination);
  principal->addWidget(information);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  XPBitBtnValider = new QPushButton("&Valider", this);
  XPBitBtnValider->setObjectName("XPBitBtnValider");
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(XPBitBtnValider);
  bas->addWidget(XPBitBtnFermer);
  principal->addLayout(bas);
  connect(XPBitBtnChercherSectDest, &QPushButton::clicked, this, [this] { XPBitBtnChercherSectDestClick(); });
  connect(XPBitBtnValider, &QPushButton::clicked, this, [this] { XPBitBtnValiderClick(); });
  // Closing this way leaves the FRetour fields untouched, so the caller should read them after
  // mrOk only.
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Every text that depends on the caller's fields is set here rather than in the constructor, since
// those fields are filled between the two.
int TFormTransfertAna::AfficherFeuille() {
  const bool mouvement = FModeTranfert == mtMouvement;
  LabelInformation->setText(mouvement ? "Vous allez transférer le mouvement sélectionné."
                                      : "Vous allez transférer tous les mouvements présents dans la section.");
  setWindowTitle(mouvement ? "Transfert d'imputation analytique" : "Transfert analytique");
  const std::string codes[] = {FSectionNiv1, FSectionNiv2, FSectionNiv3};
  const std::string libelles[] = {FLibSectNiv1, FLibSectNiv2, FLibSectNiv3};
  // Level n + 1 sits at index n. With FNbNivAna at 2, indexes 0 and 1 are enabled and 2 is greyed;
  // with 0, the max keeps the first level enabled.
  for (int n = 0; n < 3; ++n) {
    CodesOrigine[n]->setText(QT(codes[n]));
    LibellesOrigine[n]->setText(QT(libelles[n]));
    LibellesDestination[n]->setText(QT(libelles[n]));
    // A destination left from an earlier display must not be offered for this transfer.
    Destinations()[n]->clear();
    // The levels the dossier does not have are greyed.
    Destinations()[n]->setEnabled(n < std::max(1, FNbNivAna));
  }
  return ExecuterModal(*this);
}

void TFormTransfertAna::XPBitBtnChercherSectDestClick() {
  // The three levels are replaced together, so codes from two different searches never mix.
  const auto remplir = [this](const std::string& N1, const std::string& N2, const std::string& N3) {
    EditNiv1Dest->setText(QT(N1));
    EditNiv2Dest->setText(QT(N2));
    EditNiv3Dest->setText(QT(N3));
  };
  // Without a hierarchy the search result is taken as it comes; the existence test further down
  // concerns the hierarchical search. A cancelled search keeps the destination already shown.
  if (!AnalytiqueHierarchique()) {
    TRechSectionAnaNonHierarchique r;
    if (r.Executer()) remplir(r.N1, r.N2, r.N3);
    return;
  }
  TRechSectionAna r;
  // Only a section the dossier has: the search may stop at a level that is no section.
  if (r.Executer() && SectionAnaExiste({r.N1, r.N2, r.N3})) remplir(r.N1, r.N2, r.N3);
}

void TFormTransfertAna::XPBitBtnValiderClick() {
  TCodesSectionAna destination;
  // Greyed levels are read too; they are empty unless the search returned a code for them.
  for (int n = 0; n < 3; ++n) destination[n] = Destinations()[n]->text().toStdString();
  // Filled by the check and used as a zero-based index: 1 puts the focus on EditNiv2Dest.
  int niveau = 0;
  const std::string message =
      ControlerDestinationTransfertAna(FNbNivAna, destination, {FLibSectNiv1, FLibSectNiv2, FLibSectNiv3}, niveau);
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
    Destinations()[niveau]->setFocus();
    return;
  }
  // Caught here because an exception must not travel out of a slot through Qt's event loop.
  try {
    TransfererAnalytique(FModeTranfert, FCodeEcriture, {FSectionNiv1, FSectionNiv2, FSectionNiv3}, destination);
  } catch (const std::exception& e) {
    // Nothing moved and the marks are kept: the window stays for another try or "&Fermer".
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return;
  }
  // Written once the transfer has succeeded and before done, so a caller that gets mrOk finds the
  // section the postings moved to.
  FRetourNiv1 = destination[0], FRetourNiv2 = destination[1], FRetourNiv3 = destination[2];
  done(mrOk);
}

}  // namespace kel
