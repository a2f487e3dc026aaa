// The box panels of the corporate-tax windows (see EcranIS.h).
#include "yearend/corporatetax/qt/EcranIS.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <cmath>

#include "accounting/ValeursRevision.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

namespace {

// Moves amounts between the extra-accounting store and the controls of a window, which are found
// by name: a prefix followed by the reference suffix of a TRefRegroup. Loading and saving walk the
// same list of references, and MontantNonRenseigne stands for a blank throughout, distinct from an
// amount of zero. Showing a value also sets its background colour. A separate event filter lets
// Enter move through the fields as Tab does.
constexpr TColor kCouleurVide = 12571565;

// Sets both palette roles, since an edit paints its background with Base and a label with Window.
// A label paints no background of its own, hence the automatic fill.
void Fond(QWidget& W, bool Vide) {
  QPalette p = W.palette();
  const QColor c = CouleurQt(Vide ? kCouleurVide : TGestionCouleur::StringToColorVR("JAUNE_VR"));
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Window, c);
  W.setPalette(p);
  W.setAutoFillBackground(true);
}

// Searches all descendants of Form, matching the type as well as the name: a label that bears an
// edit's name is not found. The error shows the grouping code and not the control's name.
template <typename T>
T& Controle(QWidget& Form, const std::string& Nom, const std::string& Code) {
  T* c = Form.findChild<T*>(QString::fromStdString(Nom));
  if (c == nullptr) throw EGestion(Format("Champ d'édition non trouvé (%s)", Code));
  return *c;
}

// True for the kinds whose amount the user can enter; loading and saving both rely on it, so that
// they handle the same amounts.
bool Saisi(TCalcSaisie C) { return C == TCalcSaisie::csSaisie || C == TCalcSaisie::csCalculeEtSaisie; }

// Enter turned into Tab in the fields it watches.
class TEntreeChampSuivant : public QObject {
public:
  using QObject::QObject;

protected:
  // Returning true swallows the Enter, which then never reaches the window's default button;
  // returning false lets the event go on as usual.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(Event);
    // The Enter of the numeric pad carries KeypadModifier, so that modifier is masked out before
    // the test. With Shift, Ctrl or Alt held, the key is left alone.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    if (auto* m = qobject_cast<TEditMonnaie*>(Objet); m != nullptr && m->ModeOp()) return false;
    auto* w = qobject_cast<QWidget*>(Objet);
    if (w == nullptr) return false;
    // What the field does on leaving runs as for Tab, on the focus leaving it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // This Tab passes through the same filter again, which lets it go because it is not an Enter,
    // so there is no endless recursion.
    QCoreApplication::sendEvent(w, &tab);
    return true;
  }
};

}  // namespace

void ColorerEditMonnaie(TEditMonnaie& Edit) { Fond(Edit, Edit.Montant() == MontantNonRenseigne); }
void ColorerLabelMonnaie(TLabelMonnaie& Label) { Fond(Label, Label.Montant() == MontantNonRenseigne); }

Currency MontantLabelMonnaie(const TLabelMonnaie& Label) {
  return Label.Montant() == MontantNonRenseigne ? Currency() : Label.Montant();
}

// Avoids losing digits on a mere display: an amount given as 10.1234 and left untouched is
// returned as given, not as the edit shows it.
Currency MontantEditIS(const TEditMonnaie& Edit) { return Edit.MontantChange() ? Edit.Montant() : Edit.MontantDonne(); }

void BasculerLabelsMonnaie(TLabelMonnaie& Saisi, TLabelMonnaie& Calcule) {
  const bool montant = Saisi.Montant() != MontantNonRenseigne;
  Saisi.setVisible(montant);
  Calcule.setVisible(!montant);
}

void BasculerMontantsSaisiCalcule(QWidget& Form, const std::string& Ref) {
  const auto trouver = [&Form](const std::string& Nom) {
    auto* l = Form.findChild<TLabelMonnaie*>(QString::fromStdString(Nom));
    if (l == nullptr) throw EGestion("Composant \"" + Nom + "\" non trouvé !");
    return l;
  };
  // Both labels are looked up before either changes visibility, so a missing one raises the error
  // with the pair left as it was.
  TLabelMonnaie* saisi = trouver("LabelMonnaieSais" + Ref);
  BasculerLabelsMonnaie(*saisi, *trouver("LabelMonnaieCalc" + Ref));
}

// The prefix decides the control type: exactly "EditMonnaie" means an edit, anything else a label.
// An Index outside Refs throws std::out_of_range from at().
void AfficherValeurEcranIS(const std::string& Prefixe, const std::string& Valeur, size_t Index,
                           const std::vector<TRefRegroup>& Refs, QWidget& Form) {
  const TRefRegroup& r = Refs.at(Index);
  const std::string nom = Prefixe + r.Ref;
  // Empty text is a blank and "0" is an amount: the first gets the blank colour, the second the
  // colour of a filled box.
  const Currency m = Valeur.empty() ? MontantNonRenseigne : StrToCurr(Valeur);
  if (Prefixe == "EditMonnaie") {
    auto& e = Controle<TEditMonnaie>(Form, nom, r.RegCode);
    e.SetMontant(m);
    ColorerEditMonnaie(e);
  } else {
    auto& l = Controle<TLabelMonnaie>(Form, nom, r.RegCode);
    l.SetMontant(m);
    ColorerLabelMonnaie(l);
  }
}

void ChargerValeursEcranIS(QWidget& Form, const std::vector<TRefRegroup>& Refs) {
  for (size_t i = 0; i < Refs.size(); ++i) {
    if (!Saisi(Refs[i].CalcSaisie)) continue;
    const Currency v = LireValeurExtraComptable(CodeStatRegroupement(Refs[i].RegCode), 0, -1);
    // "WL2" is the one reference whose entered amount sits in a label; EnregistrerValeursEcranIS
    // makes the same exception, and the two have to agree.
    const std::string prefixe = std::string(Refs[i].Ref) == "WL2" ? "LabelMonnaieSais" : "EditMonnaie";
    AfficherValeurEcranIS(prefixe, v == MontantNonRenseigne ? std::string() : CurrToStr(v), i, Refs, Form);
  }
}

void EnregistrerValeursEcranIS(QWidget& Form, const std::vector<TRefRegroup>& Refs) {
  // Read once, so that all the amounts of one save go to the same month.
  const int32_t mois = MoisRevisionIS();
  for (const TRefRegroup& r : Refs) {
    if (!Saisi(r.CalcSaisie) && r.CalcSaisie != TCalcSaisie::csLibelle) continue;
    const std::string code = CodeStatRegroupement(r.RegCode);
    if (r.CalcSaisie == TCalcSaisie::csLibelle) {
      EcrireLibelleExtraComptable(code, Controle<QLineEdit>(Form, std::string("EditLib") + r.Ref, r.RegCode).text().toStdString(), 0);
      continue;
    }
    const Currency m = std::string(r.Ref) == "WL2"
                           ? Controle<TLabelMonnaie>(Form, std::string("LabelMonnaieSais") + r.Ref, r.RegCode).Montant()
                           : MontantEditIS(Controle<TEditMonnaie>(Form, std::string("EditMonnaie") + r.Ref, r.RegCode));
    // The blank is passed as its own flag next to the amount, so that MontantNonRenseigne is not
    // taken for a figure to store.
    EcrireValeurExtraComptableMois(code, 0, m == MontantNonRenseigne, mois, m);
  }
}

void EntreeVersChampSuivant(QWidget& Fenetre) {
  // The window is the filter's parent and deletes it, so one filter serves all the fields for as
  // long as the window lives.
  auto* filtre = new TEntreeChampSuivant(&Fenetre);
  for (QWidget* w : Fenetre.findChildren<QWidget*>()) {
    // A grid's cells and editors keep their own Enter.
    bool grille = false;
    // Climbs the parents up to the window, because a grid's editor is nested below the view and
    // not directly in it.
    for (QWidget* p = w->parentWidget(); p != nullptr && p != &Fenetre; p = p->parentWidget())
      if (qobject_cast<QAbstractItemView*>(p) != nullptr) grille = true;
    if (grille) continue;
    if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr)
      w->installEventFilter(filtre);
  }
}

}  // namespace kel
