/*
 * Shows a form sheet made of bands with child components and lets the user fill in its fields. The
 * sheet widget turns mouse positions into sheet units and passes the component hit to its window,
 * which selects it, edits it or calls the caller's events. One edit serves the whole sheet:
 * selecting a field points the edit at it, a validating key checks the text, and a changed value
 * goes to ApresSaisie, which copies it to fields of the same code and corrects the calculations.
 * The field and calculation lists only refer to components held by the bands, so they must be
 * emptied or rebuilt whenever the sheet is.
 */
#include "reports/ui/U_FenetreModification.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QScreen>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "data/U_KELQuery.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Chart.h"
#include "reports/qt/CanevasQPainter.h"

namespace kel {

namespace {

QString TexteQtFenetre(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Both separators are accepted whatever the platform: "a/b\c.x" gives "c.x", and a name without a
// separator comes back whole.
std::string NomSansChemin(const std::string& Nom) {
  const size_t p = Nom.find_last_of("/\\");
  return p == std::string::npos ? Nom : Nom.substr(p + 1);
}

std::string Majuscules(std::string s) {
  // The parameter is an unsigned char because std::toupper is undefined for negative values, which
  // the bytes of accented UTF-8 letters give where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

// ---- The sheet ----

TFeuilleDessin::TFeuilleDessin(TCFenetre& Fenetre) : QWidget(nullptr), FFenetre(Fenetre) {
  // The sheet never takes the focus, so keys go to the window. Tracking makes move events arrive
  // with no button pressed, which the cursor change needs.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  resize(1500, 1500);
}

void TFeuilleDessin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::gray);
  // From here on drawing is in sheet units; the painter applies the zoom.
  p.scale(FFenetre.Echelle(), FFenetre.Echelle());
  TCanevasQPainter c(&p);
  TListeBandes& bandes = FFenetre.FondDePage();
  // All bands are drawn before any child, so a band cannot cover a component of another band.
  // ComposantEn searches in the reverse order, which makes the component drawn last the one that
  // is hit.
  for (int i = 1; i <= bandes.NbComposants(); ++i) FFenetre.DessinerComposant(c, *bandes.LComposant(i));
  for (int i = 1; i <= bandes.NbComposants(); ++i) {
    TListeComposants& enfants = bandes.LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= enfants.NbComposants(); ++k) FFenetre.DessinerComposant(c, *enfants.LComposant(k));
  }
  FFenetre.DessinerSelection(c);
}

void TFeuilleDessin::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pt = e->position() / FFenetre.Echelle();
  setCursor(FFenetre.Curseur(FFenetre.ComposantEn(static_cast<int>(pt.x()), static_cast<int>(pt.y()))));
}

void TFeuilleDessin::mousePressEvent(QMouseEvent* e) {
  // Dividing by the scale gives sheet units: at scale 1.5 a press at (300, 150) is looked up at
  // (200, 100).
  const QPointF pt = e->position() / FFenetre.Echelle();
  TCComposant* c = FFenetre.ComposantEn(static_cast<int>(pt.x()), static_cast<int>(pt.y()));
  // A press on a band itself, beside its components, makes it the active band.
  if (!c)
    if (TCBande* b = FFenetre.BandeEn(static_cast<int>(pt.x()), static_cast<int>(pt.y()))) FFenetre.SetBandeActive(b);
  // The selection comes before SourisEnfoncee, which compares the pressed component with the
  // selected field before it calls the window's mouse event.
  if (c && e->button() == Qt::LeftButton) FFenetre.ChangerSelection(c, e->modifiers() & Qt::ShiftModifier);
  FFenetre.SourisEnfoncee(c, e->button(), e->globalPosition().toPoint(), e->modifiers() & Qt::ShiftModifier);
}

void TFeuilleDessin::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPointF pt = e->position() / FFenetre.Echelle();
  FFenetre.DoubleClic(FFenetre.ComposantEn(static_cast<int>(pt.x()), static_cast<int>(pt.y())));
}

// The hint is asked for the component under the pointer at the moment of the tooltip event.
// Returning true ends the event here, so no tooltip of the widget itself appears.
bool TFeuilleDessin::event(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QWidget::event(e);
  auto* aide = static_cast<QHelpEvent*>(e);
  const QPointF pt = QPointF(aide->pos()) / FFenetre.Echelle();
  const std::string texte = FFenetre.Indication(FFenetre.ComposantEn(static_cast<int>(pt.x()), static_cast<int>(pt.y())));
  if (texte.empty()) QToolTip::hideText();
  else QToolTip::showText(aide->globalPos(), QString::fromStdString(texte), this);
  return true;
}

TCFenetre::TCFenetre(QWidget* Parent) : QDialog(Parent) {
  // The header information must be ready before MAJTitre, which builds the title from it.
  ReinitialiserInformations();
  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  FDefilement = new QScrollArea(this);
  FFeuille = new TFeuilleDessin(*this);
  // The scroll area takes ownership of the sheet, which is why the sheet is made without a parent.
  FDefilement->setWidget(FFeuille);
  FDefilement->setFocusPolicy(Qt::NoFocus);
  disposition->addWidget(FDefilement);
  setFocusPolicy(Qt::StrongFocus);
  MAJTitre();
}

// The scroll bars that FeuilleVierge resets still exist at this point: child widgets are deleted
// later, by the QWidget destructor.
TCFenetre::~TCFenetre() { FeuilleVierge(); }

void TCFenetre::SetNomFichier(const std::string& Valeur) {
  const std::string nom = Majuscules(Valeur);
  if (Valeur == FNomFichier) return;
  FNomFichier = nom;
  MAJTitre();
}

void TCFenetre::SetBandeActive(TCBande* Valeur) {
  // A band is shown active on a design sheet only, never the page background.
  auto marquer = [this](TCBande* b, bool v) {
    if (b && !Remplissable() && b->TypeBande() != tbFDP) b->Active = v;
  };
  // The old band is unmarked through its pointer, so it must still exist when the active band
  // changes.
  marquer(FBandeActive, false);
  FBandeActive = Valeur;
  marquer(FBandeActive, true);
}

void TCFenetre::ReinitialiserInformations() { FInformations = TEnregHeader::Nouveau(); }

void TCFenetre::FeuilleVierge() {
  // The pointer is dropped before the bands are destroyed, otherwise the next SetBandeActive would
  // write to a freed band.
  FBandeActive = nullptr;
  FFondDePage.DetruireComposants();
  FComposantsHorsBande.DetruireComposants();
  if (FDefilement) {
    FDefilement->horizontalScrollBar()->setValue(0);
    FDefilement->verticalScrollBar()->setValue(0);
  }
}

void TCFenetre::MAJTitre() { setWindowTitle(TexteQtFenetre(TitreFeuilleVRE(FNomFichier, FInformations))); }

// Reads the file into local lists, then moves everything to the sheet. The bands go first, because
// AffilierComposant looks among them for each component's parent. What the sheet already holds is
// not removed here; TCModification calls FeuilleVierge beforehand.
void TCFenetre::RecupererSurFeuille(const std::string& NomFichierPhysique) {
  TListeBandes bandes;
  TListeComposants composants;
  ChargerFichierVRE(NomFichierPhysique, FInformations, bandes, "", composants);
  SetNomFichier(NomSansChemin(NomFichierPhysique));
  MAJTitre();
  // The sheet shows the page 20 units from its corner.
  for (int i = 1; i <= bandes.NbComposants(); ++i) {
    TCBande* b = bandes.LComposant(i);
    b->SetBounds(RectVersFeuille(b->BoundsRect()));
    FFondDePage.Ajoute(b, false);
  }
  for (int i = 1; i <= composants.NbComposants(); ++i) {
    TCComposant* c = composants.LComposant(i);
    c->SetBounds(RectVersFeuille(c->BoundsRect()));
    AffilierComposant(c);
  }
  // The bands now belong to the sheet's list, so the local list lets go of them.
  bandes.ToutEffacer();
  SetBandeActive(FFondDePage.NbComposants() ? FFondDePage.LComposant(1) : nullptr);
}

void TCFenetre::EnregistrerFeuille(const std::string& NomFichierPhysique) {
  // The sheet takes the name it is saved under, and its title with it.
  SetNomFichier(NomFichierPhysique);
  EnregistrerFeuilleVRE(NomFichierPhysique, FInformations, FFondDePage, {CompresserVRE, Indexer});
}

void TCFenetre::AffilierComposant(TCComposant* Composant) {
  if (auto* b = dynamic_cast<TCBande*>(Composant)) {
    FFondDePage.Ajoute(b, true);
    return;
  }
  // A component that already has a parent band is left as it is. Otherwise the band found for it
  // is used, then the first band, and on a sheet without bands the separate list, so that
  // FeuilleVierge can still destroy the component.
  if (!Composant->GetBandeMere()) {
    TCBande* mere = FFondDePage.TrouverBandeMere(Composant);
    if (!mere && FFondDePage.NbComposants()) mere = FFondDePage.LComposant(1);
    Composant->SetBandeMere(mere);
    if (mere)
      mere->ComposantsEnfants().Ajoute(Composant);
    else
      FComposantsHorsBande.Ajoute(Composant);
  }
}

TCChampDynamique* TCFenetre::FocaliserAvecTabulation(const TCComposant& Courant, TListeComposants& Liste,
                                                     TNiveauTab Niveau, bool Shift) {
  // When no field is found the selection does not move, and the null returned lets a caller try
  // again with another level.
  TCChampDynamique* c = ChercherParTabulation(Courant, Liste, Niveau, Shift);
  if (c) ChangerSelection(c, false);
  return c;
}

TCComposant* TCFenetre::FocaliserComposant(const TCComposant& Courant, TListeComposants& Liste, TFleche Fleche) {
  TCComposant* c = ChercherParFleche(Courant, Liste, Fleche);
  if (c) ChangerSelection(c, false);
  return c;
}

TCComposant* TCFenetre::ComposantEn(int X, int Y) {
  // The search runs backwards so that the topmost component wins. The right and bottom edges are
  // excluded: with Left 10 and Right 20, x from 10 to 19 hits, and two components that touch never
  // share a point.
  for (int i = FFondDePage.NbComposants(); i >= 1; --i) {
    TListeComposants& enfants = FFondDePage.LComposant(i)->ComposantsEnfants();
    for (int k = enfants.NbComposants(); k >= 1; --k) {
      TCComposant* c = enfants.LComposant(k);
      const TRectVRE r = c->BoundsRect();
      if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return c;
    }
  }
  return nullptr;
}

TCBande* TCFenetre::BandeEn(int X, int Y) {
  for (int i = FFondDePage.NbComposants(); i >= 1; --i) {
    TCBande* b = FFondDePage.LComposant(i);
    const TRectVRE r = b->BoundsRect();
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return b;
  }
  return nullptr;
}

void TCFenetre::DessinerComposant(ICanevas& Canevas, TCComposant& C) {
  // The body needs the QPainter itself to move the origin, so any other kind of canvas draws
  // nothing.
  auto* c = dynamic_cast<TCanevasQPainter*>(&Canevas);
  if (!c || !c->Painter()) return;
  QPainter& p = *c->Painter();
  p.save();
  p.translate(C.Left(), C.Top());
  // Each kind on its own surface, as the live controls of the sheet paint themselves.
  const TRectVRE client{0, 0, C.Width(), C.Height()};
  // The order of these tests matters. A TCRubrique is both a TCChampDynamique and a TCLabel, so
  // the data field test must come before the label test, or the field would be drawn as a plain
  // label instead of with its formatted value.
  if (auto* b = dynamic_cast<TCBande*>(&C)) {
    b->DessinerConception(Canevas, false);
  } else if (auto* champ = dynamic_cast<TCChampDynamique*>(&C)) {
    if (!champ->Transparent) {
      Canevas.DefinirBrosse(champ->Color(), bsSolid);
      Canevas.RemplirRectangle(client);
    }
    Canevas.DefinirPolice(champ->Font);
    // The x passed is the side the text hangs from: the component's width for right-aligned text,
    // 0 for the other alignments.
    Canevas.TexteSortie(champ->Alignment == taDroite ? C.Width() : 0, 0, champ->EnChaineFormatee(), champ->Alignment);
  } else if (auto* x = dynamic_cast<TCXLabel*>(&C)) {
    if (!x->Invisible()) {
      Canevas.DefinirPolice(x->Font);
      // An angle of -180 cannot be drawn: the sheet shows the other components instead of breaking off.
      try {
        x->DessinerTexteIncline(Canevas, 0, 0, true);
      } catch (const EMathError&) {
      }
    }
    x->DessinerAncreStyle(Canevas);
  } else if (auto* l = dynamic_cast<TCLabel*>(&C)) {
    l->DessinerConception(Canevas);
  } else if (auto* ligne = dynamic_cast<TCLigneDer*>(&C)) {
    // The closing line shows on the design sheet only.
    if (ligne->ModeConception()) ligne->DessinerForme(Canevas, client, diFenModif);
  } else if (auto* forme = dynamic_cast<TCShape*>(&C)) {
    // A comment shows its frame and background only.
    forme->DessinerForme(Canevas, client, diFenModif);
    if (C.Width() > 5 && C.Height() > 5) forme->DessinerAncreStyle(Canevas);
  } else if (auto* image = dynamic_cast<TCImage*>(&C)) {
    image->Dessiner(Canevas, client, diPrevu);
    image->DessinerAncreStyle(Canevas);
  } else if (auto* ole = dynamic_cast<TCOle*>(&C)) {
    ole->Dessiner(Canevas, client, diFenModif);
    ole->DessinerAncreStyle(Canevas);
  } else if (auto* bouton = dynamic_cast<TCBouton*>(&C)) {
    bouton->DessinerConception(Canevas);
  } else if (auto* chart = dynamic_cast<TCChart*>(&C)) {
    chart->Dessiner(Canevas, client);
    chart->DessinerAncreStyle(Canevas);
  }
  // Undoes the move to the component's corner, so the next one starts again from the sheet's
  // origin. The early exit at the top comes before save, which keeps the pair balanced.
  p.restore();
}

void TCFenetre::MettreAEchelle(double Facteur) {
  // The factor multiplies the current scale. To reach a given scale, pass that scale divided by
  // Echelle(), as Initialisation does.
  FEchelle *= Facteur;
  AjusterTailleFeuille();
  FFeuille->update();
}

QRect TCFenetre::RectAffiche(const TRectVRE& R) const {
  // The edges are rounded rather than the width, so neighbours that share an edge still meet at
  // any zoom. QRect's corner points are inclusive, hence the - 1: at scale 1.5, Left 10 and Right
  // 21 give pixels 15 to 31.
  const auto e = [this](int32_t v) { return static_cast<int>(std::lround(v * FEchelle)); };
  return QRect(QPoint(e(R.Left), e(R.Top)), QPoint(e(R.Right) - 1, e(R.Bottom) - 1));
}

void TCFenetre::AjusterTailleFeuille() {
  int32_t droite = 0, bas = 0;
  for (int i = 1; i <= FFondDePage.NbComposants(); ++i) {
    droite = std::max(droite, FFondDePage.LComposant(i)->BoundsRect().Right);
    bas = std::max(bas, FFondDePage.LComposant(i)->BoundsRect().Bottom);
  }
  FFeuille->resize(static_cast<int>(std::lround((droite + 20) * FEchelle)),
                   static_cast<int>(std::lround((bas + 20) * FEchelle)));
}

// Moves the view by 32 pixels a page key; the scroll bar clamps the value at both ends.
void TCFenetre::TraiterTouche(int Touche) {
  QScrollBar* v = FDefilement->verticalScrollBar();
  switch (Touche) {
    case Qt::Key_PageUp: v->setValue(v->value() - 32); break;
    case Qt::Key_PageDown: v->setValue(v->value() + 32); break;
    case Qt::Key_End: v->setValue(v->maximum()); break;
    case Qt::Key_Home:
      v->setValue(0);
      FDefilement->horizontalScrollBar()->setValue(0);
      break;
    default: break;
  }
}

void TCFenetre::keyPressEvent(QKeyEvent* e) {
  // QDialog's own handler is not called, so Enter and Escape do not accept or reject the dialog
  // from here.
  if (!(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))) TraiterTouche(e->key());
}

// ---- The edit over the selected field ----

TCEdit::TCEdit(TCModification& Fenetre) : QLineEdit(&Fenetre.Feuille()), FFenetre(Fenetre) {
  // The edit is a child of the sheet: it scrolls with the page, and the rectangle from RectAffiche
  // places it directly.
  hide();
  setFrame(false);
  setToolTip(QString::fromUtf8("Saisissez vos informations"));
  setStyleSheet("background: yellow");
}

void TCEdit::Placer() {
  if (!Fils) return;
  const TRectVRE r = Fils->BoundsRect();
  // The edit reaches 3 units beyond the field on each side, the same margin as the frame of
  // DessinerSelection, which it therefore covers.
  setGeometry(FFenetre.RectAffiche({r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3}));
}

// Opens the edit on the current field. With Car at 0 the value is shown selected, ready to be
// replaced or corrected; a typed character replaces it at once, or opens the list when the field
// takes its values from one.
void TCEdit::Commencer(char32_t Car) {
  if (!Fils) return;
  Placer();
  if (auto* rub = dynamic_cast<TCRubrique*>(Fils); rub && rub->TailleChamp) setMaxLength(rub->TailleChamp);
  const bool liste = EstChampListeChoix(*Fils);
  setToolTip(QString::fromUtf8(liste ? "Pour accéder à la liste des choix possible appuyer sur la barre d'espacement"
                                     : "Saisissez vos informations"));
  // This value is what Escape puts back, and what Quitter compares with to know whether the field
  // changed.
  AncienneValeur = Fils->EnChaine();
  // A date is edited in its displayed form, every other type in its raw form.
  const bool date = KELFormater::EstFormatDate(static_cast<TKELTypeChamp>(Fils->TypeChamp), Fils->FormatPerso);
  setText(TexteQtFenetre(date ? Fils->EnChaineFormatee() : Fils->EnChaine()));
  selectAll();
  // The window's hint for the field, just above the edit.
  if (auto* r = dynamic_cast<TCRubrique*>(Fils); r && FFenetre.SurEditHint)
    if (const std::string aide = FFenetre.SurEditHint(*r); !aide.empty())
      QToolTip::showText(mapToGlobal(QPoint(0, -height())), TexteQtFenetre(aide), this);
  // Backspace (8), Enter (13) and Escape (27) must not open the list, nor must 0, which stands for
  // no character.
  const bool ouvrirListe = liste && Car && Car != 8 && Car != 13 && Car != 27;
  // The filter starts from an empty text, so an accepted character replaces the old value; a
  // refused one leaves that value shown and selected.
  if (Car && !ouvrirListe) {
    if (std::optional<std::string> t = FiltrerCaractere(*Fils, ModeCalc, std::string(), Car)) setText(TexteQtFenetre(*t));
  }
  show();
  setFocus();
  // The list comes after the edit is shown, because a choice ends in ValiderParTouche, which reads
  // the edit's text and then hides it.
  if (ouvrirListe) OuvrirListeChoix(Car);
}

// Runs the field's query, offers the rows and treats the chosen value as if it had been typed and
// confirmed with Enter. A cancelled choice leaves the edit open and unchanged.
void TCEdit::OuvrirListeChoix(char32_t Car) {
  if (!Fils) return;
  const std::optional<TSourceListeChoix> source = SourceListeChoix(Fils->FormatPerso);
  if (!source) {
    KelMessageDlg::Afficher(EMoteurImpression::TexteErreur(ceMauvaisFormat, Fils->FormatPerso), mtError, mbOKSeul);
    return;
  }
  std::string valeur;
  // The choice is made inside the block because the chooser still reads rows from q, and q must
  // stay open until it returns.
  try {
    TKELQuery q;
    q.SetDatabaseName(source->Alias);
    q.SetSQL(RequeteListeChoix(*source));
    q.Open();
    std::string depart;
    utf8::Ajouter(depart, Car);
    if (!ChoixEnreg().Choisir("Choix possibles", q, source->Champ, depart, valeur)) return;
  } catch (const Exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  setText(TexteQtFenetre(valeur));
  selectAll();
  // Return validates and closes the edit without moving on, since only the arrows and Tab move the
  // selection.
  ValiderParTouche(Qt::Key_Return, false);
}

bool TCEdit::Valider() {
  if (!Fils) return true;
  std::string erreur;
  const bool ok = ValiderSaisie(*Fils, text().toStdString(), ModeCalc, AncienneValeur, erreur);
  if (!ok) KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
  if (auto* r = dynamic_cast<TCRubrique*>(Fils)) r->SetModifie(true);
  return ok;
}

// Closes the edit and passes on a changed value. It works on Fils, so a caller that is about to
// point the edit at another field must call it first, as ChangerSelection does.
void TCEdit::Quitter() {
  QToolTip::hideText();
  hide();
  if (!Fils) return;
  // The result must replace the calculator's text before the comparison below, so that ApresSaisie
  // receives the computed value.
  if (ModeCalc) {
    Fils->SetEnChaine(ResultatCalculatrice(Fils->TypeChamp, Fils->EnChaine()));
    ModeCalc = false;
    setStyleSheet("background: yellow");
  }
  if (Fils->EnChaine() != AncienneValeur) FFenetre.ApresSaisie(*Fils, AncienneValeur);
  FFenetre.setFocus();
  FFenetre.Feuille().update();
}

void TCEdit::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  // Escape bypasses Valider and Quitter, so the field is not written and ApresSaisie does not run.
  if (k == Qt::Key_Escape) {
    setText(TexteQtFenetre(AncienneValeur));
    QToolTip::hideText();
    hide();
    FFenetre.setFocus();
    return;
  }
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up ||
      k == Qt::Key_Down)
    return ValiderParTouche(k, k == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
  if (!Fils) return QLineEdit::keyPressEvent(e);
  // UTF-32 makes each code point one element, so a character outside the basic plane still counts
  // as a single one.
  const std::u32string texte = e->text().toStdU32String();
  if (EstChampListeChoix(*Fils)) {
    // Only the list gives a value: erasing empties the edit, any character opens the list.
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete) return clear();
    if (texte.size() == 1 && texte[0] >= 32) OuvrirListeChoix(texte[0]);
    return;
  }
  // Erasing also goes through the filter, as character 8 applied to the current text, so the
  // filter decides what remains.
  if (k == Qt::Key_Backspace) {
    if (std::optional<std::string> t = FiltrerCaractere(*Fils, ModeCalc, text().toStdString(), 8)) setText(TexteQtFenetre(*t));
    return;
  }
  // Keys without text, such as Left and Right, keep QLineEdit's own behaviour.
  if (texte.empty()) return QLineEdit::keyPressEvent(e);
  // With text selected the filter starts from nothing, so the first key after the edit opens
  // replaces the value. Each accepted character builds on t and a refused one is skipped: of three
  // characters with the second refused, the first and third remain.
  std::string t = hasSelectedText() ? std::string() : text().toStdString();
  for (char32_t c : texte) {
    std::optional<std::string> r = FiltrerCaractere(*Fils, ModeCalc, t, c);
    if (r) t = *r;
  }
  setText(TexteQtFenetre(t));
}

void TCEdit::ValiderParTouche(int k, bool Shift) {
  Valider();
  // The field is kept before Quitter, which may run the caller's SurCaseValider, so the move
  // starts from the field that was being edited.
  TCChampDynamique* champ = Fils;
  Quitter();
  if (!champ) return;
  if (k == Qt::Key_Up || k == Qt::Key_Down)
    FFenetre.FocaliserComposant(*champ, FFenetre.ListeRubriques(), k == Qt::Key_Up ? flHaut : flBas);
  else if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
    FFenetre.FocaliserAvecTabulation(*champ, FFenetre.ListeRubriques(), ntModif, Shift);
}

// ---- The record chooser ----

namespace {

// The windows' own chooser: the values in a list, the first one that starts with the text typed selected.
class TChoixEnregListe : public IChoixEnreg {
public:
  // Fills the list from the data set and waits for an answer. Valeur is written only when a row is
  // accepted, so it keeps its content on Cancel and on OK with no row selected.
  bool Choisir(const std::string& Titre, TKELDataSet& Donnees, const std::string& Champ, const std::string& Depart,
               std::string& Valeur) override {
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(TexteQtFenetre(Titre));
    auto* disposition = new QVBoxLayout(&d);
    auto* liste = new QListWidget(&d);
    disposition->addWidget(liste);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    disposition->addWidget(boutons);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    const QString depart = TexteQtFenetre(Depart);
    for (Donnees.First(); !Donnees.Eof(); Donnees.Next()) {
      liste->addItem(TexteQtFenetre(Donnees.FieldByName(Champ).AsString()));
      // Only the first match is selected, whatever its case: "b" among Alpha, Beta and Bravo
      // selects Beta. An empty start matches the first row.
      if (!liste->currentItem() && liste->item(liste->count() - 1)->text().startsWith(depart, Qt::CaseInsensitive))
        liste->setCurrentRow(liste->count() - 1);
    }
    if (d.exec() != QDialog::Accepted || !liste->currentItem()) return false;
    Valeur = liste->currentItem()->text().toStdString();
    return true;
  }
};

IChoixEnreg*& ChoixInstalle() {
  static IChoixEnreg* choix = nullptr;
  return choix;
}

}  // namespace

// The pointer is kept without ownership, so the chooser must live as long as it is installed. Null
// brings back the windows' own list.
void InstallerChoixEnreg(IChoixEnreg* Choix) { ChoixInstalle() = Choix; }

IChoixEnreg& ChoixEnreg() {
  static TChoixEnregListe propre;
  return ChoixInstalle() ? *ChoixInstalle() : propre;
}

// ---- The filling window ----

TCModification::TCModification(QWidget* Parent) : TCFenetre(Parent), FEdit(new TCEdit(*this)) { MAJTitre(); }

TCModification::~TCModification() {
  // The lists are emptied before the base destructor destroys the components they point to.
  FListeRubriques.ToutEffacer();
  FListeCalculDynas.ToutEffacer();
  FListeCalcul.ToutEffacer();
}

void TCModification::MAJTitre() { setWindowTitle(QString::fromUtf8("Modification d'état")); }

bool TCModification::EtatModifie() {
  // Only the bands' own flags are read here, not those of their fields.
  for (int i = 1; i <= FondDePage().NbComposants(); ++i)
    if (FondDePage().LComposant(i)->Modifie) return true;
  return false;
}

void TCModification::RecupererSurFeuille(const std::string& NomFichierPhysique) {
  // The selection and the edit point to a field that FeuilleVierge is about to destroy, so both
  // are cleared first. Initialisation then rebuilds the lists from the new sheet.
  FSelection = nullptr;
  FEdit->Fils = nullptr;
  FeuilleVierge();
  TCFenetre::RecupererSurFeuille(NomFichierPhysique);
  Initialisation();
}

// Prepares a freshly loaded sheet: scale, field and calculation lists, colours and first
// selection. Dividing by Echelle() makes the scale absolute: a window 1182 wide gives 1182 / 788 =
// 1.5 whatever the zoom was before.
void TCModification::Initialisation() {
  QFont f = font();
  f.setPointSize(8);
  setFont(f);
  // The page (748 wide between two 20-unit margins) fills the window's width.
  MettreAEchelle((width() > 0 ? width() / 788.0 : 1.0) / Echelle());
  // The height of the first band at the fitted scale is the reference that Zoomer compares with
  // later.
  HauteurModif = FondDePage().NbComposants()
                     ? static_cast<int32_t>(std::lround(FondDePage().LComposant(1)->Height() * Echelle()))
                     : 0;
  FListeRubriques.ToutEffacer();
  FListeCalculDynas.ToutEffacer();
  FListeCalcul.ToutEffacer();
  for (int i = 1; i <= FondDePage().NbComposants(); ++i) {
    TListeComposants& enfants = FondDePage().LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= enfants.NbComposants(); ++k) {
      TCComposant* c = enfants.LComposant(k);
      // An invisible text (its font the colour of its background) that is a label or a field to type into shows
      // its font in green.
      if (auto* l = dynamic_cast<TCLabel*>(c); l && l->Invisible()) {
        // typeid asks for the exact class, so classes derived from these keep their font colour
        // although the casts accept them. When it is TCRubrique, r cannot be null.
        const std::type_info& t = typeid(*l);
        auto* r = dynamic_cast<TCRubrique*>(l);
        if (t == typeid(TCLabel) || t == typeid(TCLabelCourt) || (t == typeid(TCRubrique) && r->NiveauTab == ntModif))
          l->Font.Couleur = clGreen;
      }
      // A TCCalculDyna is also a TCCalcul, so it must be tested first. One with an empty
      // ChampDeReponse enters neither list, and LancerCalculs therefore skips it.
      if (auto* cd = dynamic_cast<TCCalculDyna*>(c)) {
        if (!cd->ChampDeReponse().empty()) FListeCalculDynas.Ajoute(cd);
      } else if (dynamic_cast<TCCalcul*>(c)) {
        FListeCalcul.Ajoute(c);
      } else if (auto* r = dynamic_cast<TCRubrique*>(c)) {
        // A field that can be typed into shows on its own background.
        if (r->NiveauTab == ntModif) {
          r->Transparent = false;
          r->SetColor(0xBFD3AD);
        }
        // The caller's event comes before the level test, so a change it makes to NiveauTab
        // decides whether the field can be selected. The background above has already been chosen
        // by then.
        if (SurAffilierRubrique) SurAffilierRubrique(*this, *r);
        if (r->NiveauTab != ntDispo) FListeRubriques.Ajoute(r);
      }
    }
  }
  // A throwaway field far above and to the left of the sheet serves as the starting point, so the
  // search begins with the first field. Fields to type into are tried first, then those that can
  // only be selected.
  TCRubrique depart;
  depart.SetBounds({-10240, -10240, -10200, -10230});
  if (!FocaliserAvecTabulation(depart, FListeRubriques, ntModif, false))
    FocaliserAvecTabulation(depart, FListeRubriques, ntInter, false);
}

void TCModification::ChangerSelection(TCComposant* CC, bool) {
  auto* champ = dynamic_cast<TCChampDynamique*>(CC);
  // Anything that is not a data field, or that is at level ntDispo, leaves the selection where it
  // is.
  if (!champ || champ->NiveauTab == ntDispo) return;
  // The edit is closed while it still points to the previous field; after the lines below, Quitter
  // would compare and report the wrong one.
  if (FEdit->isVisible()) FEdit->Quitter();
  FSelection = champ;
  FEdit->Fils = champ;
  SetBandeActive(CC->GetBandeMere());
  const QRect r = RectAffiche(CC->BoundsRect());
  Defilement().ensureVisible(r.left(), r.top(), 30, 30);
  Feuille().update();
}

void TCModification::SourisEnfoncee(TCComposant* C, Qt::MouseButton Bouton, const QPoint& Global, bool Shift) {
  // A button reacts to the left mouse button only and never becomes the selection. An open edit is
  // closed first, so the click handler finds its change already passed on.
  if (auto* b = dynamic_cast<TCBouton*>(C)) {
    if (Bouton != Qt::LeftButton) return;
    if (FEdit->isVisible()) FEdit->Quitter();
    b->BoutonClick();
    if (SurClickBoutons) SurClickBoutons(*b);
    return;
  }
  auto* champ = dynamic_cast<TCChampDynamique*>(C);
  if (!champ || champ->NiveauTab == ntDispo) return;
  // Any button selects the field before the event.
  if (Bouton != Qt::LeftButton) ChangerSelection(champ, Shift);
  // The sheet has already selected the field for a left press. The event is skipped when the
  // selection did not end up on the field pressed.
  if (SurCaseMouseDown && FSelection == champ) SurCaseMouseDown(*champ, Bouton, Global);
}

void TCModification::DoubleClic(TCComposant* C) {
  auto* champ = dynamic_cast<TCChampDynamique*>(C);
  if (!champ) return;
  // The window's event takes any data field, selected first; without it a field the window selects starts its edit.
  if (SurCaseDblClick) {
    if (FSelection != champ) ChangerSelection(champ, false);
    if (FEdit->isVisible()) FEdit->Quitter();
    SurCaseDblClick(*champ);
    return;
  }
  // A field at level ntInter also passes this test, but Edition opens the edit for ntModif only.
  if (champ->NiveauTab != ntDispo && FSelection == champ) Edition(0);
}

void TCModification::DessinerSelection(ICanevas& Canevas) {
  if (!FSelection) return;
  const TRectVRE r = FSelection->BoundsRect();
  Canevas.DefinirCrayon(FSelection->NiveauTab == ntInter ? clRed : clGreen, 3, psSolid);
  // The clear brush keeps the field visible inside the frame, which is drawn last, over the
  // components.
  Canevas.DefinirBrosse(clWhite, bsClear);
  Canevas.Rectangle({r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3});
}

Qt::CursorShape TCModification::Curseur(TCComposant* C) const {
  auto* champ = dynamic_cast<TCRubrique*>(C);
  if (!champ) return Qt::ArrowCursor;
  return champ->NiveauTab == ntDispo ? Qt::ForbiddenCursor : Qt::PointingHandCursor;
}

std::string TCModification::Indication(TCComposant* C) {
  auto* r = dynamic_cast<TCRubrique*>(C);
  return r && SurEditHint ? SurEditHint(*r) : std::string();
}

void TCModification::Edition(char32_t Car) {
  // This test guards every way into the edit from the window: Enter, F2, a typed character and a
  // double click.
  if (!FSelection || FSelection->NiveauTab != ntModif) return;
  FEdit->Commencer(Car);
}

void TCModification::Zoomer(TZoomFeuille Zoom) {
  if (!FondDePage().NbComposants()) return;
  // The current height is compared with the one noted by Initialisation, which lets
  // FacteurZoomFeuille judge how far the sheet already is from its fitted size. A factor of 1
  // means no change.
  const auto hauteur = static_cast<int32_t>(std::lround(FondDePage().LComposant(1)->Height() * Echelle()));
  const double facteur = FacteurZoomFeuille(Zoom, HauteurModif, hauteur);
  if (facteur == 1.0) return;
  MettreAEchelle(facteur);
  // The edit's rectangle is in scaled pixels, so it must be placed again after a zoom.
  if (FEdit->isVisible()) FEdit->Placer();
}

void TCModification::Calculatrice() {
  if (!FSelection || FSelection->NiveauTab != ntModif) return;
  // The mode is set before the edit opens because the edit passes it to the character filter and
  // to the validation. Quitter computes the result, then turns off the mode and its colour.
  FEdit->ModeCalc = true;
  FEdit->setStyleSheet("background: #00FF80");
  FEdit->Commencer(0);
}

void TCModification::ApresSaisie(TCChampDynamique& Champ, const std::string& Ancienne) {
  // The event runs first, so the value the field holds after it is the one copied and used in the
  // calculations.
  if (SurCaseValider) SurCaseValider(Champ, Ancienne);
  // Every other data field of the sheet with the code shows the value, those only shown too.
  for (int b = 1; b <= FondDePage().NbComposants(); ++b) {
    TListeComposants& enfants = FondDePage().LComposant(b)->ComposantsEnfants();
    for (int i = 1; i <= enfants.NbComposants(); ++i) {
      auto* autre = dynamic_cast<TCRubrique*>(enfants.LComposant(i));
      if (autre && autre != &Champ && autre->Code() == Champ.Code()) autre->SetEnChaine(Champ.EnChaine());
    }
  }
  // Text fields do not enter into calculations, and CorrigerCalculs needs the field's band by
  // reference. The old value goes with it, since by now the field holds only the new one.
  if (Champ.TypeChamp != ktcAlphaNum && Champ.GetBandeMere()) {
    TListeComposants calculs;
    for (int i = 1; i <= FListeCalcul.NbComposants(); ++i) calculs.Ajoute(FListeCalcul.LComposant(i));
    for (int i = 1; i <= FListeCalculDynas.NbComposants(); ++i) calculs.Ajoute(FListeCalculDynas.LComposant(i));
    CorrigerCalculs(*Champ.GetBandeMere(), Champ, Ancienne, calculs);
  }
  Feuille().update();
}

void TCModification::LancerCalculs() {
  // Every result is invalidated before the first one is computed, so no calculation still counts
  // as up to date with an old result while the others run.
  for (TListeComposants* l : {&FListeCalcul, &FListeCalculDynas})
    for (int i = 1; i <= l->NbComposants(); ++i) static_cast<TCCalcul*>(l->LComposant(i))->InvaliderResultat();
  for (TListeComposants* l : {&FListeCalcul, &FListeCalculDynas})
    for (int i = 1; i <= l->NbComposants(); ++i) static_cast<TCCalcul*>(l->LComposant(i))->Calculer(false);
}

namespace {
// Brackets are removed wherever they stand: "[A12]" and "A12" both look for A12.
std::string SansCrochets(std::string s) {
  std::erase(s, '[');
  std::erase(s, ']');
  return s;
}
}  // namespace

double TCModification::ValeurDecimalRubrique(const std::string& CodeRub) {
  const std::string code = SansCrochets(CodeRub);
  // The first field with the code answers. The list holds no calculation and no field at level
  // ntDispo, so their codes give 0, which a caller cannot tell from a real zero.
  for (int i = 1; i <= FListeRubriques.NbComposants(); ++i) {
    auto* c = static_cast<TCChampDynamique*>(FListeRubriques.LComposant(i));
    if (c->Code() == code) return c->EnDecimal();
  }
  return 0;
}

void TCModification::EnDecimalRubrique(const std::string& CodeRub, double ValeurRub, bool Ajout) {
  const std::string code = SansCrochets(CodeRub);
  for (int i = 1; i <= FListeRubriques.NbComposants(); ++i) {
    auto* c = static_cast<TCRubrique*>(FListeRubriques.LComposant(i));
    if (c->Code() != code) continue;
    // Every field with the code is written, not just the first. With Ajout, a field at 100 given
    // 20 becomes 120; without it, it becomes 20. ApresSaisie does not run, so calculations keep
    // their results until LancerCalculs.
    c->SetEnDecimal(Ajout ? c->EnDecimal() + ValeurRub : ValeurRub);
    c->SetModifie(true);
  }
}

void TCModification::EnChaineRubrique(const std::string& CodeRub, const std::string& ValeurRub) {
  const std::string code = SansCrochets(CodeRub);
  for (int i = 1; i <= FListeRubriques.NbComposants(); ++i) {
    auto* c = static_cast<TCRubrique*>(FListeRubriques.LComposant(i));
    if (c->Code() != code) continue;
    // As in EnDecimalRubrique, each field with the code takes the value, and the calculations are
    // not corrected.
    c->SetEnChaine(ValeurRub);
    c->SetModifie(true);
  }
}

void TCModification::TraiterTouche(int Touche) {
  switch (Touche) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      // Without a selection the arrows do nothing: they do not fall through to the scrolling of
      // the base window.
      if (FSelection) {
        const TFleche f = Touche == Qt::Key_Left ? flGauche : Touche == Qt::Key_Up ? flHaut : Touche == Qt::Key_Right ? flDroite : flBas;
        FocaliserComposant(*FSelection, FListeRubriques, f);
      }
      break;
    case Qt::Key_F2: Edition(0); break;
    case Qt::Key_F3: Zoomer(zfReduire); break;
    case Qt::Key_F4: Zoomer(zfAgrandir); break;
    case Qt::Key_F12: Calculatrice(); break;
    case Qt::Key_F7:
      // The direction is set before close, so the closing events can already read it.
      Direction = dPrecedent;
      close();
      break;
    case Qt::Key_F8:
      Direction = dSuivant;
      close();
      break;
    default: TCFenetre::TraiterTouche(Touche); break;
  }
}

// Takes a key in a fixed order: the caller's key event, the caller's character event, Ctrl+Tab,
// Enter and Escape, the movement and function keys, and last a character that starts the edit.
void TCModification::keyPressEvent(QKeyEvent* e) {
  const std::u32string texte = e->text().toStdU32String();
  // Keys that give no character, or more than one, leave car at 0.
  char32_t car = texte.size() == 1 ? texte[0] : 0;
  if (FSelection && SurCaseKeyDown) {
    int touche = e->key();
    SurCaseKeyDown(*FSelection, touche, e->modifiers());
    // Setting the key to 0 is how the handler consumes it. Any other change has no effect, because
    // the key is read again from the event below. The character event differs: a replaced
    // character is the one used from then on.
    if (touche == 0) return;
  }
  if (car && FSelection && SurCaseKeyPress) {
    SurCaseKeyPress(*FSelection, car);
    // The event took the character: neither Enter, Escape nor a letter acts.
    if (car == 0) return;
  }
  // Ctrl+Tab never reaches the focus chain: it moves among the fields that can only be selected.
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier) &&
      !(e->modifiers() & Qt::AltModifier)) {
    Tabulation(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier), true);
    return;
  }
  if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const int k = e->key();
    // The character decides when there is one; the key code serves only for an Enter that comes
    // without text.
    if (car == 13 || (!car && (k == Qt::Key_Return || k == Qt::Key_Enter))) return Edition(0);
    if (car == 27 || (!car && k == Qt::Key_Escape)) {
      close();
      return;
    }
    if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_F2 ||
        k == Qt::Key_F3 || k == Qt::Key_F4 || k == Qt::Key_F12 || k == Qt::Key_F7 || k == Qt::Key_F8 || k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home ||
        k == Qt::Key_End) {
      // These keys act only without Shift.
      if (!(e->modifiers() & Qt::ShiftModifier)) TraiterTouche(k);
      return;
    }
    // Shift is allowed here, so capitals start the edit too, and the character becomes its first
    // content.
    if (CaractereDemarreEdition(car)) return Edition(car);
  }
}

void TCModification::Tabulation(bool Arriere, bool Ctrl) {
  if (FEdit->isVisible() || !FSelection) return;
  TCChampDynamique* trouve = nullptr;
  // From a field to type into, Tab looks only for another such field. From one that can only be
  // selected, it tries a field to type into first, then another of its own level. With Ctrl, only
  // that second level is searched.
  if (!Ctrl) trouve = FocaliserAvecTabulation(*FSelection, FListeRubriques, ntModif, Arriere);
  if (!trouve && (Ctrl || FSelection->NiveauTab == ntInter))
    FocaliserAvecTabulation(*FSelection, FListeRubriques, ntInter, Arriere);
}

bool TCModification::focusNextPrevChild(bool Suivant) {
  Tabulation(!Suivant, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
  // Returning true tells Qt that the move is done, so the focus stays on the window instead of
  // going to a child widget.
  return true;
}

void TCModification::showEvent(QShowEvent* e) {
  TCFenetre::showEvent(e);
  // Cleared at each showing, so a window shown again does not keep the F7 or F8 of its last
  // closing.
  Direction = dAucune;
  setFocus();
  if (SurFormShow) SurFormShow();
}

void TCModification::closeEvent(QCloseEvent* e) {
  // The edit is closed first, because ApresSaisie can still change fields that EtatModifie and the
  // storing below must see.
  if (FEdit->isVisible()) FEdit->Quitter();
  Enregistre = false;
  const bool modifie = EtatModifie();
  int reponse = 0;
  // The question is asked only for a modified sheet in foDemander mode; in the other cases
  // DecisionFermeture receives 0 as the answer.
  if (modifie && FermeOp == foDemander)
    reponse = KelMessageDlg::Afficher("Voulez-vous valider les modifications ?", mtConfirmation, mbYesNoCancel);
  switch (DecisionFermeture(modifie, FermeOp, reponse)) {
    case dfRester: e->ignore(); return;
    case dfEnregistrerEtFermer:
      // Values that cannot be stored (a field without its row) keep the window open with what was typed, the
      // reason said; nothing escapes the close.
      try {
        EnregistrerDonnees();
        Enregistre = true;
        if (SurRafraichissement) SurRafraichissement(*this);
      } catch (const EAbort&) {
        // An EAbort keeps the window open without a message.
        e->ignore();
        return;
      } catch (const std::exception& Erreur) {
        KelMessageDlg::Afficher(MessageException(Erreur), mtError, mbOKSeul);
        e->ignore();
        return;
      }
      break;
    case dfFermer: break;
  }
  if (SurFormClose) SurFormClose(*this);
  bool fermer = true;
  // Both events come after the storing. A refusal here keeps the window open, but what was stored
  // stays stored.
  if (SurControleFermeture) SurControleFermeture(*this, fermer);
  if (!fermer) {
    e->ignore();
    return;
  }
  e->accept();
}

// ---- Page-background filling ----

TFormModificationFDP::TFormModificationFDP(QWidget* Parent) : TCModification(Parent) {
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  QFont f("Segoe UI");
  f.setPixelSize(11);
  setFont(f);
}

void TFormModificationFDP::showEvent(QShowEvent* e) {
  TCModification::showEvent(e);
  // A window can receive several show events without being closed; a second filter would scroll
  // twice for each turn of the wheel.
  if (MSWheel) return;
  MSWheel = new TMSWheel(Defilement(), this);
  MSWheel->setObjectName("MSWheel");
}

void TFormModificationFDP::closeEvent(QCloseEvent* e) {
  TCModification::closeEvent(e);
  // A close refused (Cancel to the question) leaves the window open with its wheel.
  if (!e->isAccepted()) return;
  // Deleting the object removes its filter from the viewport, and the null pointer lets the next
  // showing create a new one.
  delete MSWheel;
  MSWheel = nullptr;
}

TMSWheel::TMSWheel(QScrollArea& Zone, QObject* Parent) : QObject(Parent), FZone(Zone) {
  // Wheel events over a scroll area reach its viewport, so the filter is placed there rather than
  // on the area.
  FZone.viewport()->installEventFilter(this);
}

TMSWheel::~TMSWheel() { FZone.viewport()->removeEventFilter(this); }

bool TMSWheel::eventFilter(QObject* Objet, QEvent* e) {
  if (e->type() != QEvent::Wheel) return QObject::eventFilter(Objet, e);
  QScrollBar* v = FZone.verticalScrollBar();
  // Turning away from the user gives a positive angle and moves the view up: an ordinary notch is
  // 120, so the bar moves by 120 pixels. Returning true keeps the scroll area from scrolling as
  // well.
  v->setValue(v->value() - static_cast<QWheelEvent*>(e)->angleDelta().y());
  return true;
}

// closeEvent calls this inside its try block, so an exception raised here becomes a message and
// the window stays open.
void TFormModificationFDP::EnregistrerDonnees() { EnregistrerDonneesFDP(Informations(), ListeRubriques(), ListeCalculDynas()); }

TModificationFDP::TModificationFDP() : FFeuille(std::make_unique<TFormModificationFDP>()) {
  // With no screen attached the pointer is null and the window keeps its default size.
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) FFeuille->resize(ecran->size());
  // The official form fills the screen (a resize would undo it: last).
  FFeuille->setWindowState(Qt::WindowMaximized);
}

}  // namespace kel
