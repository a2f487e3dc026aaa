// The reduced-rate window (see F_ISTauxReduitCadre_II_et_III.h).
#include "yearend/corporatetax/qt/F_ISTauxReduitCadre_II_et_III.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LiaisonExcel.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/qt/EcranIS.h"

namespace kel {

namespace {

// Shows the frames as a column of amount edits and two computed totals, loaded and stored through
// the code list that Codes() picks. Initialiser loads the lines, then presets line g, derives line
// i and computes the totals, in that order because each step reads the one before. While the user
// types, the event filter notes the amount an edit had on entry and Quitter recomputes when it has
// changed. Fermeture commits the last edit, stores the lines, fills Retour, writes the base to
// CALCUL_IMPOT and can refuse to close.
constexpr TCalcSaisie S = TCalcSaisie::csSaisie;
constexpr TCalcSaisie C = TCalcSaisie::csCalcule;

// Each entry gives the regrouping code, the suffix of the edit or label it belongs to, and whether
// the amount is entered or computed. Both lists carry the same suffixes in the same order, so one
// set of widgets serves the dossier and the tax group.
const std::vector<TRefRegroup> kCodesDossier = {{"58ISIIG", "G", S}, {"58ISIIH", "H", S}, {"58ISIII", "I", S},
                                                {"58ISIIJ", "J", S}, {"58ISIIK", "K", S}, {"65C14", "14", C},
                                                {"65C11", "11", C},  {"65C12", "12", S}};
const std::vector<TRefRegroup> kCodesGroupe = {{"M58ISIIG", "G", S}, {"M58ISIIH", "H", S}, {"M58ISIII", "I", S},
                                               {"M58ISIIJ", "J", S}, {"M58ISIIK", "K", S}, {"M65C14", "14", C},
                                               {"M65C11", "11", C},  {"M65C12", "12", S}};

const Currency Blanc = MontantNonRenseigne;
// Turns the blank marker into 0 before arithmetic or comparison, since the marker is itself a
// Currency value and would otherwise count as an amount.
Currency Zero(Currency M) { return M == Blanc ? Currency() : M; }

TEditMonnaie* Edit(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->GestionVide = true;
  e->SetMontant(Blanc);
  e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  return e;
}

TLabelMonnaie* Total(QWidget* Parent, const char* Nom) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->GestionVide = true;
  return l;
}

}  // namespace

TFormISTauxReduitCadre_II_et_III::TFormISTauxReduitCadre_II_et_III(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormISTauxReduitCadre_II_et_III");
  setWindowTitle(QString::fromUtf8("Taux réduit IS - Cadre II et III"));
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  principal->addLayout(grille);
  int ligne = 0;
  const auto titre = [&](const char* Texte) {
    auto* l = new QLabel(QString::fromUtf8(Texte), this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    grille->addWidget(l, ligne++, 0, 1, 3);
  };
  // The row number moves on only with the last widget, so the letter, text and amount share one
  // row. The text label is returned for line g, whose caption is known only once the ceiling has
  // been read.
  const auto rangee = [&](const char* Lettre, const char* Texte, QWidget* Montant) {
    grille->addWidget(new QLabel(QString::fromUtf8(Lettre), this), ligne, 0);
    auto* l = new QLabel(QString::fromUtf8(Texte), this);
    grille->addWidget(l, ligne, 1);
    grille->addWidget(Montant, ligne++, 2);
    return l;
  };
  titre("II. Bénéfices soumis au taux réduit");
  EditMonnaieG = Edit(this, "EditMonnaieG");
  LabelLigneG = rangee("g", "", EditMonnaieG);
  EditMonnaieH = Edit(this, "EditMonnaieH");
  rangee("h", "Dont plus-value nette à court terme imposable", EditMonnaieH);
  EditMonnaieI = Edit(this, "EditMonnaieI");
  rangee("i", "Dont résultat net imposable dans les conditions de droit commun autre que la plus-value\nnette à court "
              "terme de l'exercice",
         EditMonnaieI);
  EditMonnaieJ = Edit(this, "EditMonnaieJ");
  rangee("j", "Dont résultat net imposable de la concession de licences d'exploitation d'éléments\nmentionnés au 1 de "
              "l'article 39 terdecies du CGI",
         EditMonnaieJ);
  EditMonnaieK = Edit(this, "EditMonnaieK");
  rangee("k", "Dont plus-value nette à long terme autre que le résultat net imposable de la concession\nde licences "
              "d'exploitation d'éléments mentionnés au 1 de l'article 39 terdecies de CGI",
         EditMonnaieK);
  LabelMonnaie14 = Total(this, "LabelMonnaie14");
  rangee("", "Total des lignes h à k à reporter cadre C-1 de l'imprimé n°2065", LabelMonnaie14);
  titre("III. Bénéfices soumis au taux normal");
  LabelMonnaie11 = Total(this, "LabelMonnaie11");
  rangee("l", "Total des lignes (a-c-h-i) à reporter cadre C-1 de l'imprimé n°2065", LabelMonnaie11);
  titre("Résultat imposable à 10%");
  EditMonnaie12 = Edit(this, "EditMonnaie12");
  rangee("", "Résultat net de cession, de concession ou de sous-concession des brevets\net droits de propriété "
             "industrielle assimilés imposable au taux de 10%",
         EditMonnaie12);
  auto* fermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  fermer->setObjectName("BitBtnFermer");
  principal->addWidget(fermer, 0, Qt::AlignRight);
  connect(fermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The two hooks work as a pair: the filter records the amount when an edit gains the focus, and
  // Quitter compares with it when editing ends. A new entered line needs both, here and in the
  // destructor.
  for (TEditMonnaie* e : {EditMonnaieG, EditMonnaieH, EditMonnaieI, EditMonnaieJ, EditMonnaieK, EditMonnaie12}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { Quitter(*e); });
  }
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { Fermeture(CanClose); };
}

TFormISTauxReduitCadre_II_et_III::~TFormISTauxReduitCadre_II_et_III() {
  // The edits lose their focus while the window goes: nothing is computed any more.
  for (TEditMonnaie* e : {EditMonnaieG, EditMonnaieH, EditMonnaieI, EditMonnaieJ, EditMonnaieK, EditMonnaie12}) {
    disconnect(e, nullptr, this, nullptr);
    e->removeEventFilter(this);
  }
}

const std::vector<TRefRegroup>& TFormISTauxReduitCadre_II_et_III::Codes() const {
  // The reference is to one of the two lists themselves, never to a copy; Fermeture relies on this
  // when it compares addresses to choose its column.
  return (GestionGroupe && EstMereIntegree()) ? kCodesGroupe : kCodesDossier;
}

void TFormISTauxReduitCadre_II_et_III::ForcerMontantsZero() {
  const TDateTime r = DateRevision();
  // The month stays 0 without a revision date, or when that date is the last day of the exercise;
  // floor drops any time of day from the comparison. For an exercise ending on 31 December, a
  // revision on 30 June gives 6.
  int32_t mois = 0;
  if (r != 0 && std::floor(r) != std::floor(FinExercice())) {
    int a = 0, j = 0;
    DecodeDate(r, a, mois, j);
  }
  for (const TRefRegroup& c : Codes()) EcrireValeurExtraComptableMois(CodeStatRegroupement(c.RegCode), 0, true, mois, Blanc);
}

void TFormISTauxReduitCadre_II_et_III::Initialiser() {
  // The exercise up to the revision date, up to its end without one.
  TDateTime debut = DebutExercice(), fin = DateRevision() == 0 ? FinExercice() : DateRevision();
  // A revision date past the end of the exercise moves both bounds to the following exercise, so
  // the ceiling and its proration refer to the same period.
  if (RevisionApresFinExercice()) {
    debut = DebutExerciceNPlus(1);
    fin = FinExerciceNPlus(1);
  }
  ChargerValeursEcranIS(*this, Codes());
  const int32_t plafond = PlafondTauxReduit(false, fin);
  // This comes after the load on purpose: whatever was loaded for line g is replaced by the
  // ceiling prorated to the length of the exercise. The caption below shows the ceiling before
  // proration.
  EditMonnaieG->SetMontant(PlafondProrataExercice(fin, debut, Currency::DepuisEntier(plafond)));
  ColorerEditMonnaie(*EditMonnaieG);
  LabelLigneG->setText(QString::fromStdString(
      Format("Montant maximun éligible au taux réduit : %d € * Durée de l'exercice (en mois / 12)", plafond)));
  CalculLigneI();
  CalculTotaux();
  // Set here and not in showEvent, so a call made before the window shows also prevents a second
  // load over the user's entries.
  FInitialise = true;
}

void TFormISTauxReduitCadre_II_et_III::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (!FInitialise) Initialiser();
}

bool TFormISTauxReduitCadre_II_et_III::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn)
    if (auto* e = qobject_cast<TEditMonnaie*>(Objet)) FMontantEntree = MontantEditIS(*e);
  // The event is only observed; passing it to the base class lets the edit handle its focus as
  // usual.
  return TKELForm::eventFilter(Objet, Event);
}

// Line i is what remains of the smaller of line g and the profit after deficits, once h, j and k
// are taken off. With g 30 000, a profit of 50 000, h 5 000, j blank and k 1 000, it is 30 000 - 6
// 000 = 24 000. A remainder of zero or less leaves the line blank.
void TFormISTauxReduitCadre_II_et_III::CalculLigneI() {
  // An amount typed back as shown counts to its last digit (MontantEditIS), as it is stored.
  const Currency g = Zero(MontantEditIS(*EditMonnaieG));
  const Currency s =
      Zero(SommeMontants({MontantEditIS(*EditMonnaieH), MontantEditIS(*EditMonnaieJ), MontantEditIS(*EditMonnaieK)}));
  const Currency i = std::min(g, MontantBeneficeApresImput) - s;
  EditMonnaieI->SetMontant(i > Currency() ? i : Blanc);
  ColorerEditMonnaie(*EditMonnaieI);
}

void TFormISTauxReduitCadre_II_et_III::CalculTotaux() {
  const Currency h = MontantEditIS(*EditMonnaieH), i = MontantEditIS(*EditMonnaieI);
  LabelMonnaie14->SetMontant(Zero(SommeMontants({h, i, MontantEditIS(*EditMonnaieJ), MontantEditIS(*EditMonnaieK)})));
  // The 10 % amount is taken off line l too. With a 100 000, c 10 000, h 5 000, i 24 000 and 1 000
  // at 10 %, the line shows 60 000.
  LabelMonnaie11->SetMontant(Zero(DifferenceMontants({MontantA, MontantC, h, i, MontantEditIS(*EditMonnaie12)})));
}

void TFormISTauxReduitCadre_II_et_III::Quitter(TEditMonnaie& Edit) {
  if (MontantEditIS(Edit) == FMontantEntree) return;
  // An amount typed in line i itself is kept, but a later change to any other entered line
  // computes it afresh. Line i must come before the totals, which both read it.
  if (&Edit != EditMonnaieI) CalculLigneI();
  CalculTotaux();
  ColorerEditMonnaie(Edit);
  // The end-of-editing signal can come twice for one entry, on Enter and again when the focus
  // leaves. Recording the new amount makes the second call return at once.
  FMontantEntree = MontantEditIS(Edit);
}

void TFormISTauxReduitCadre_II_et_III::Fermeture(bool& CanClose) {
  // The edit being typed in commits first.
  if (auto* e = qobject_cast<TEditMonnaie*>(focusWidget())) {
    e->Valider();
    Quitter(*e);
  }
  EnregistrerValeursEcranIS(*this, Codes());
  const Currency total = Zero(LabelMonnaie14->Montant());
  Retour.BaseTauxReduit = total;
  const Currency dix = Zero(MontantEditIS(*EditMonnaie12));
  // The starting point is the state at opening, with no new base. It is set again on each attempt
  // to close, so a refused close leaves nothing behind in Retour.
  Retour.Taux10 = Taux10Initial;
  Retour.Base10.reset();
  if (dix == Currency()) {
    // No 10 % line: row 1 is left as it is, but a 10 % rate this screen gave, taken back.
    if (Taux10Initial == "10") {
      Retour.Taux10 = "0";
      Retour.Base10 = Currency();
    }
  } else {
    Retour.Taux10 = "10";
    Retour.Base10 = dix;
  }
  const char* colonne = &Codes() == &kCodesGroupe ? "CALC_BASE2_GROUPE" : "CALC_BASE2";
  // The UPDATE below needs a row to act on, so an empty table first receives one.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CALC_BASE2 FROM CALCUL_IMPOT") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CALCUL_IMPOT (CALC_BASE2) VALUES (NULL)");
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CALCUL_IMPOT SET %s = %s", colonne, KELValSQLJet::Instance().Monnaie(total)));
  // Zero is accepted, only a negative amount is refused. The check comes after the writes, so the
  // entries are already stored when the window stays open, and the next close stores them again.
  if (LabelMonnaie11->Montant() < Currency()) {
    KelMessageDlg::Afficher("ATTENTION, le bénéfice au taux normal ne peut pas être négatif !", mtWarning, mbOKSeul);
    CanClose = false;
  }
}

}  // namespace kel
