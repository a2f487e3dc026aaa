/*
 * Works out how a cell of the notes grids looks, then paints it. For a cell, the delegate asks its
 * callback for the row's note, gathers row, selection, focus, shown text and grid colour into a
 * state, and turns the column number into a kind of column. A function that touches no painter
 * computes texts, colours, icon and check box from these. The delegate then draws that result from
 * the background up to the check box; a row without a note goes to the standard delegate.
 */
#include "revision/qt/PeintureNotes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "foundation/Conversions.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

TColonneNote ColonneNote(bool Calcul, int Colonne) {
  // A text grid has no amount column, so its columns after the first move up by one: column 2
  // becomes 3, the icon, while column 0 stays the note.
  if (!Calcul && Colonne > 0) ++Colonne;
  switch (Colonne) {
    case 0: return TColonneNote::Note;
    case 1: return TColonneNote::Montant;
    case 2: return TColonneNote::Categorie;
    case 3: return TColonneNote::Icone;
    case 4: return TColonneNote::Statut;
    default: return TColonneNote::Terminee;
  }
}

TPeintureCelluleNote PeintureCelluleNote(const TNoteTexteCompte& Note, TColonneNote Colonne, const TEtatCelluleNote& Etat,
                                         const QFont& Police) {
  TPeintureCelluleNote p;
  p.Police = Police;
  if (Etat.Selectionnee)
    p.Fond = CouleurQt(Etat.Focus ? KELUtilsTheme::ObtenirCouleurFondCellule(ktcSelection, clHighlight) : CouleurSelectionSansFocus);
  else
    p.Fond = CouleurQt(Etat.Ligne % 2 == 1 ? KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, KELUtilsStyle::DeterminerCouleurAlternative(Etat.FondGrille))
                                          : Etat.FondGrille);
  // The selection's text colour goes with the focused selection background; on the pale unfocused
  // one the normal text colour is kept.
  p.CouleurTexte = CouleurQt(KELUtilsTheme::ObtenirCouleurTexteGrille(Etat.Selectionnee && Etat.Focus ? ktcSelection : ktcNormal, clDefault));
  switch (Colonne) {
    case TColonneNote::Note: {
      p.Texte = Etat.Affiche;
      p.Alignement = Qt::AlignLeft | Qt::AlignTop;
      p.Retour = true;
      // The date of the last change wins over the creation date, and 0 means no date. Without a
      // collaborator or a date there is no signature.
      const TDateTime date = Note.DateModif != 0 ? Note.DateModif : Note.Date;
      if (!Note.Collaborateur.empty() && date != 0) {
        p.Signature = QString::fromStdString(Note.Collaborateur + " le " + DateToStr(date));
        p.PoliceSignature = Police;
        p.PoliceSignature.setItalic(true);
        p.PoliceSignature.setPointSize(7);
      }
      break;
    }
    case TColonneNote::Montant: {
      // The value without its blanks: a number is painted as an amount, anything else ("#CALCUL") as text.
      QString valeur = Etat.Affiche;
      // 0xA0 is the no-break space and 0x202F the narrow one, both used to group thousands. "1
      // 250,50" becomes "1250,50", and is painted that way too.
      valeur.remove(QChar(' ')).remove(QChar(0xA0)).remove(QChar(0x202F));
      p.Texte = valeur;
      p.Alignement = Qt::AlignRight | Qt::AlignVCenter;
      double montant = 0;
      // The colour of the sign gives way to the focused selection's; zero counts as positive.
      if (TryStrToFloat(valeur.toStdString(), montant) && !(Etat.Selectionnee && Etat.Focus))
        p.CouleurTexte = CouleurQt(montant < 0 ? KELUtilsTheme::ObtenirCouleurMontantNegatif() : KELUtilsTheme::ObtenirCouleurMontantPositif());
      break;
    }
    case TColonneNote::Categorie:
    case TColonneNote::Statut:
      p.Texte = Etat.Affiche;
      break;
    case TColonneNote::Icone:
      // The icon marks a point still open, so a done note has none; with both marks set, suspense
      // wins.
      if (!Note.Reg && (Note.Sus || Note.Per)) p.Icone = Note.Sus ? 407 : 408;
      break;
    case TColonneNote::Terminee:
      // A plain note keeps Coche at -1 and so gets no box at all, not an empty one.
      if (Note.Sus || Note.Per) p.Coche = Note.Reg ? 1 : 0;
      p.Alignement = Qt::AlignCenter;
      break;
  }
  return p;
}

QRect RectSignatureNote(const QRect& Cellule) {
  // QRect::right() is left + width - 1, hence the + 1. A cell 400 wide and 60 high at (0, 0) gives
  // a box starting at (250, 40).
  return QRect(Cellule.right() + 1 - 150, Cellule.bottom() + 1 - 20, 150, 20);
}

QRect RectIconeNote(const QRect& Cellule) {
  // A cell 30 wide gives 24, so the box starts 6 pixels in and ends at the cell's right edge.
  const int l = static_cast<int>(Cellule.width() / 1.25);
  return QRect(Cellule.right() + 1 - l, Cellule.top(), l, Cellule.height());
}

TDelegueNotes::TDelegueNotes(bool Calcul, std::function<const TNoteTexteCompte*(int)> Note, std::function<bool()> Focus,
                             QObject* Parent)
    : QStyledItemDelegate(Parent), FCalcul(Calcul), FNote(std::move(Note)), FFocus(std::move(Focus)) {}

void TDelegueNotes::paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const TNoteTexteCompte* note = FNote ? FNote(Index.row()) : nullptr;
  if (note == nullptr) {
    QStyledItemDelegate::paint(Peintre, Option, Index);
    return;
  }
  TEtatCelluleNote etat;
  etat.Ligne = Index.row();
  etat.Selectionnee = Option.state & QStyle::State_Selected;
  etat.Focus = FFocus && FFocus();
  etat.Affiche = Index.data(Qt::DisplayRole).toString();
  const auto* vue = qobject_cast<const QAbstractItemView*>(Option.widget);
  const QColor base = vue ? vue->palette().color(QPalette::Base) : Option.palette.color(QPalette::Base);
  etat.FondGrille = RGB(base.red(), base.green(), base.blue());
  const TPeintureCelluleNote p = PeintureCelluleNote(*note, ColonneNote(FCalcul, Index.column()), etat, Option.font);
  const QRect r = Option.rect;
  Peintre->save();
  Peintre->fillRect(r, p.Fond);
  Peintre->setPen(p.CouleurTexte);
  Peintre->setFont(p.Police);
  const QRect texte = r.adjusted(2, 2, -2, -2);
  if (!p.Texte.isEmpty())
    Peintre->drawText(texte, static_cast<int>(p.Alignement) | (p.Retour ? Qt::TextWordWrap : 0), p.Texte);
  if (!p.Signature.isEmpty()) {
    Peintre->setFont(p.PoliceSignature);
    Peintre->drawText(RectSignatureNote(r).adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, p.Signature);
  }
  if (p.Icone >= 0) {
    const QRect boite = RectIconeNote(r);
    // At most 16 pixels, less in a narrow or low cell, so that the centred square stays inside the
    // box.
    const int cote = std::min({16, boite.width(), boite.height()});
    const QRect icone(boite.left() + (boite.width() - cote) / 2, boite.top() + (boite.height() - cote) / 2, cote, cote);
    const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
    if (icones.IndiceValide(p.Icone))
      Peintre->drawImage(icone, icones.Rendre(p.Icone, cote, cote));
    else
      Index.data(Qt::DecorationRole).value<QIcon>().paint(Peintre, icone);
  }
  if (p.Coche >= 0) {
    QStyleOptionButton coche;
    const int cote = 13;
    coche.rect = QRect(r.center().x() - cote / 2, r.center().y() - cote / 2, cote, cote);
    coche.state = QStyle::State_Enabled | (p.Coche == 1 ? QStyle::State_On : QStyle::State_Off);
    QStyle* style = Option.widget ? Option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &coche, Peintre, Option.widget);
  }
  Peintre->restore();
}

}  // namespace kel
