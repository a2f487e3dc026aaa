// The painting of the notes grids' cells worked out from the note: backgrounds by row, selection and focus; the
// signature in small italics; the value as an amount or as text; the status icon and the check by status.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "revision/qt/PeintureNotes.h"
#include "ui/qt/KELFormes.h"

namespace kel {
namespace {

// Checks the painting of a note cell as plain data, with no widget drawn: a note and a
// TEtatCelluleNote go into PeintureCelluleNote, and the fields of the TPeintureCelluleNote it
// returns are compared. NoteDe supplies the note, signed JD and dated 2 March 2026, with the three
// status flags left to the caller. Most tests loop over a table of cases. The rest covers the
// rectangles of signature and icon and the meaning of a column index in either grid.
TNoteTexteCompte NoteDe(bool Sus, bool Per, bool Reg) {
  TNoteTexteCompte n;
  n.Texte = "Texte";
  n.Sus = Sus;
  n.Per = Per;
  n.Reg = Reg;
  n.Collaborateur = "JD";
  n.Date = EncodeDate(2026, 3, 2);
  return n;
}

// Row 3 is odd, so its two cases also show that a selection wins over the alternate background.
// Rows 0 and 1 have the focus without being selected and keep their ordinary colours.
TEST(PeintureNotes, FondEtTexteSelonLigneSelectionEtFocus) {
  const TNoteTexteCompte n = NoteDe(false, false, false);
  struct Cas {
    int Ligne;
    bool Selectionnee, Focus;
    QColor Fond, Texte;
  } cas[] = {
      {0, false, true, QColor(255, 255, 255), QColor(0, 0, 0)},
      {1, false, true, QColor(245, 245, 245), QColor(0, 0, 0)},  // the alternate row
      {3, true, true, CouleurQt(clHighlight), QColor(255, 255, 255)},
      {3, true, false, CouleurQt(CouleurSelectionSansFocus), QColor(0, 0, 0)},
  };
  for (const Cas& c : cas) {
    TEtatCelluleNote e;
    e.Ligne = c.Ligne;
    e.Selectionnee = c.Selectionnee;
    e.Focus = c.Focus;
    e.FondGrille = RGB(255, 255, 255);
    e.Affiche = "Texte";
    // The amount column is tested apart, because its text colour also follows the sign of the
    // amount.
    for (TColonneNote col : {TColonneNote::Note, TColonneNote::Categorie, TColonneNote::Terminee}) {
      const TPeintureCelluleNote p = PeintureCelluleNote(n, col, e, QFont());
      EXPECT_EQ(p.Fond, c.Fond) << c.Ligne << c.Selectionnee << c.Focus;
      EXPECT_EQ(p.CouleurTexte, c.Texte) << c.Ligne << c.Selectionnee << c.Focus;
    }
  }
}

TEST(PeintureNotes, SignatureDuCollaborateurEtDeLaDate) {
  TEtatCelluleNote e;
  e.Affiche = "Un\nDeux [...]";
  QFont police;
  // A set size makes the signature's own size checkable: 10 points in the grid give 7 in the
  // signature.
  police.setPointSize(10);
  TNoteTexteCompte n = NoteDe(false, false, false);
  TPeintureCelluleNote p = PeintureCelluleNote(n, TColonneNote::Note, e, police);
  EXPECT_EQ(p.Texte, "Un\nDeux [...]");
  EXPECT_TRUE(p.Retour);
  EXPECT_EQ(p.Signature.toStdString(), "JD le " + DateToStr(n.Date));
  EXPECT_TRUE(p.PoliceSignature.italic());
  EXPECT_EQ(p.PoliceSignature.pointSize(), 7);
  EXPECT_FALSE(p.Police.italic());
  // The date of the last change wins over the creation date.
  n.DateModif = EncodeDate(2026, 5, 7);
  EXPECT_EQ(PeintureCelluleNote(n, TColonneNote::Note, e, police).Signature.toStdString(), "JD le " + DateToStr(n.DateModif));
  // Without a collaborator or without any date: no signature.
  TNoteTexteCompte sansCol = n;
  // The copy still has both dates, so the missing collaborator alone empties the signature.
  sansCol.Collaborateur.clear();
  EXPECT_TRUE(PeintureCelluleNote(sansCol, TColonneNote::Note, e, police).Signature.isEmpty());
  // Built afresh, since n now holds a DateModif that would still give a signature with Date at 0.
  TNoteTexteCompte sansDate = NoteDe(false, false, false);
  sansDate.Date = 0;
  EXPECT_TRUE(PeintureCelluleNote(sansDate, TColonneNote::Note, e, police).Signature.isEmpty());
  // The signature takes 150 by 20 in the bottom right corner: 10 + 400 - 150 = 260 and 100 + 60 -
  // 20 = 140.
  EXPECT_EQ(RectSignatureNote(QRect(10, 100, 400, 60)), QRect(260, 140, 150, 20));
}

// The text painted comes from Affiche, as the note has no formula here. An amount loses its
// grouping space and turns blue or red by sign; a text that is no amount stays as it is, in black,
// but is still aligned right.
TEST(PeintureNotes, ValeurMontantOuTexte) {
  const TNoteTexteCompte n = NoteDe(false, false, false);
  struct Cas {
    const char* Affiche;
    const char* Texte;
    QColor Couleur;
  } cas[] = {
      {"1 250,50", "1250,50", CouleurQt(clBlue)},
      {"-3,00", "-3,00", CouleurQt(clRed)},
      {"#CALCUL", "#CALCUL", QColor(0, 0, 0)},
  };
  for (const Cas& c : cas) {
    TEtatCelluleNote e;
    e.Affiche = QString::fromUtf8(c.Affiche);
    const TPeintureCelluleNote p = PeintureCelluleNote(n, TColonneNote::Montant, e, QFont());
    EXPECT_EQ(p.Texte.toStdString(), c.Texte);
    EXPECT_EQ(p.Alignement, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(p.CouleurTexte, c.Couleur) << c.Affiche;
  }
}

// An open point has an icon and an unticked check (0); a done one has a ticked check and no icon.
// Without Sus or Per both are -1, even when Reg is set.
TEST(PeintureNotes, IconeEtCocheSelonLeStatut) {
  struct Cas {
    bool Sus, Per, Reg;
    int Icone, Coche;
  } cas[] = {
      {true, false, false, 407, 0}, {false, true, false, 408, 0}, {true, false, true, -1, 1},
      {false, true, true, -1, 1},   {false, false, false, -1, -1}, {false, false, true, -1, -1},
  };
  for (const Cas& c : cas) {
    const TNoteTexteCompte n = NoteDe(c.Sus, c.Per, c.Reg);
    EXPECT_EQ(PeintureCelluleNote(n, TColonneNote::Icone, {}, QFont()).Icone, c.Icone) << c.Sus << c.Per << c.Reg;
    EXPECT_EQ(PeintureCelluleNote(n, TColonneNote::Terminee, {}, QFont()).Coche, c.Coche) << c.Sus << c.Per << c.Reg;
    EXPECT_EQ(PeintureCelluleNote(n, TColonneNote::Note, {}, QFont()).Icone, -1);
  }
  // The icon keeps to the right 24 pixels at full height: 30 - 24 = 6.
  EXPECT_EQ(RectIconeNote(QRect(0, 0, 30, 40)), QRect(6, 0, 24, 40));
}

// The flag picks the grid. The one with amounts has an extra column, so the done column is 5 there
// and 4 in the other.
TEST(PeintureNotes, ColonnesDesDeuxGrilles) {
  EXPECT_EQ(ColonneNote(true, 1), TColonneNote::Montant);
  EXPECT_EQ(ColonneNote(true, 5), TColonneNote::Terminee);
  EXPECT_EQ(ColonneNote(false, 1), TColonneNote::Categorie);
  EXPECT_EQ(ColonneNote(false, 2), TColonneNote::Icone);
  EXPECT_EQ(ColonneNote(false, 4), TColonneNote::Terminee);
}

}  // namespace
}  // namespace kel
