// Window information store and placement (see KELInfosFenetre.h).
#include "ui/qt/KELInfosFenetre.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

const char* const kTable = "INFOS_FENETRE";

// The row key is the class name without its namespace ("kel::TFicheX" gives "TFicheX"), so all
// instances of a class share one row, as do classes of the same name in two namespaces. Renaming a
// form class leaves its stored values behind.
std::string ClasseFenetre(QWidget* fenetre) {
  std::string nom = fenetre->metaObject()->className();
  const auto pos = nom.rfind("::");
  return pos == std::string::npos ? nom : nom.substr(pos + 2);
}

bool AGuillemeter(const std::string& s) {
  // ";" too: IF_INFO turns every "," into ";", so an unquoted ";" would split the item when read back.
  return std::any_of(s.begin(), s.end(), [](char c) {
    // The cast keeps accented UTF-8 bytes (0x80 and above) from comparing as negative where char
    // is signed, which would make them count as blanks.
    return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',' || c == ';';
  });
}

// Without "=" find() gives npos and the whole element comes back, so callers test for "=" first.
std::string Nom(const std::string& element) { return element.substr(0, element.find('=')); }

// Names are compared as the string list does, case ignored.
bool MemeNom(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

// Elements is parsed from Info. The raw Info is kept so that a save can tell whether anything
// changed, and InfoSupp so that an update writes it back as it was read.
struct TInfos {
  std::vector<std::string> Elements;
  std::string Info, InfoSupp;
};

// False means no table or no row for the window's class, and infos is then left as it came in. A
// null window raises instead.
bool LireInfosFenetre(const std::string& Base, QWidget* Fenetre, TInfos& infos) {
  if (!Fenetre) throw EKELException("KELInfosFenetre.LireInfosFenetre()", "La fenêtre donnée n'est pas instanciée");
  // A database without the table holds nothing for the window; saving then says what is missing.
  if (!KELBdd::ExisteTable(Base, kTable)) return false;
  auto requete = KELBdd::CreerRequete(Base, std::string("SELECT IF_INFO, IF_INFO_SUPP FROM ") + kTable +
                                                " WHERE IF_FENETRE = " +
                                                KELValSQLJet::Instance().Texte(ClasseFenetre(Fenetre)));
  // Only the first row found for the class is read.
  if (requete->Eof()) return false;
  infos.Info = requete->FieldByName("IF_INFO").AsString();
  infos.InfoSupp = requete->FieldByName("IF_INFO_SUPP").AsString();
  infos.Elements = KELInfosFenetre::ListeDepuisInfo(infos.Info);
  return true;
}

void EcrireInfosFenetre(const std::string& Base, QWidget* Fenetre, const std::string& Info, const std::string& InfoSupp) {
  const char* fonction = "KELInfosFenetre.EcrireInfosFenetre()";
  if (!KELBdd::ExisteTable(Base, kTable))
    throw EKELException(fonction, "La base \"" + Base + "\" ne possede pas de table \"" + kTable + "\"", 1);
  if (!Fenetre) throw EKELException(fonction, "La fenêtre donnée n'est pas instanciée");
  const KELValSQL& sql = KELValSQLJet::Instance();
  const std::string classe = sql.Texte(ClasseFenetre(Fenetre));
  // An empty list is stored as NULL, while IF_INFO_SUPP is passed through Texte() even when empty.
  const std::string info = Info.empty() ? "NULL" : sql.Texte(Info);
  const std::string supp = sql.Texte(InfoSupp);
  // The count chooses between updating the class's row and inserting its first one; the update
  // never touches IF_FENETRE.
  if (KELBdd::CompterNbEnregRequete(Base, std::string("SELECT IF_CODE FROM ") + kTable + " WHERE IF_FENETRE = " + classe) > 0)
    KELBdd::Executer(Base, std::string("UPDATE ") + kTable + " SET IF_INFO = " + info + ", IF_INFO_SUPP = " + supp +
                               " WHERE IF_FENETRE = " + classe);
  else
    KELBdd::Executer(Base, std::string("INSERT INTO ") + kTable + " (IF_FENETRE, IF_INFO, IF_INFO_SUPP) VALUES (" +
                               classe + ", " + info + ", " + supp + ")");
}

// Only line edits and check boxes have a stored form. A new control type must be added here and in
// AttribuerValeurControle alike, or it could be saved but not restored.
std::string ObtenirValeurControle(QWidget* c) {
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().toStdString();
  if (auto* b = qobject_cast<QCheckBox*>(c)) return KELBooleen::ConvertirEnChaine(b->isChecked());
  throw EKELException("KELInfosFenetre.ObtenirValeurControle()",
                      "Type de controle " + std::string(c->metaObject()->className()) + " non géré");
}

void AttribuerValeurControle(QWidget* c, const std::string& v) {
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->setText(QString::fromStdString(v));
  if (auto* b = qobject_cast<QCheckBox*>(c)) return b->setChecked(KELBooleen::ObtenirDepuisChaine(v));
  throw EKELException("KELInfosFenetre.AttribuerValeurControle()",
                      "Type de controle " + std::string(c->metaObject()->className()) + " non géré");
}

// The QPointer goes back to null when the form is destroyed, so the registered form needs no
// explicit removal.
QPointer<QWidget>& FormePrincipale() {
  static QPointer<QWidget> forme;
  return forme;
}

}  // namespace

// Joins the elements into one line that ListeDepuisInfo can split again: {"A=1", "B=x y"} becomes
// A=1;"B=x y".
std::string KELInfosFenetre::InfoDepuisListe(const std::vector<std::string>& Elements) {
  // A list of one empty element is written as two quotes, since an empty text reads back as no
  // element at all.
  if (Elements.size() == 1 && Elements[0].empty()) return "\"\"";
  std::string r;
  for (size_t i = 0; i < Elements.size(); ++i) {
    if (i) r += ',';
    const std::string& e = Elements[i];
    if (!AGuillemeter(e)) {
      r += e;
      continue;
    }
    r += '"';
    for (char c : e) {
      // A quote inside a quoted element is doubled, which is how the parser tells it from the
      // closing one.
      if (c == '"') r += '"';
      r += c;
    }
    r += '"';
  }
  for (char& c : r)
    if (c == ',') c = ';';
  return r;
}

std::vector<std::string> KELInfosFenetre::ListeDepuisInfo(const std::string& Info) {
  std::string t = Info;
  for (char& c : t)
    if (c == ';') c = ',';
  std::vector<std::string> r;
  size_t p = 0;
  auto blanc = [&](size_t i) { return i < t.size() && static_cast<unsigned char>(t[i]) <= ' '; };
  while (blanc(p)) ++p;
  // On each turn p stands on a non-blank character. The turn either reads at least one character
  // or steps over a comma, so the loop always ends.
  while (p < t.size()) {
    std::string s;
    if (t[p] == '"') {
      ++p;
      while (p < t.size()) {
        if (t[p] == '"') {
          // Two quotes in a row stand for one in the value; a single one closes the element.
          // Without a closing quote the element runs to the end of the text.
          if (p + 1 < t.size() && t[p + 1] == '"') {
            s += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        s += t[p++];
      }
    } else {
      // An unquoted element stops at a blank as well as at a comma, so "A=1 B=2" gives two
      // elements. A comma met at once gives an empty one.
      const size_t debut = p;
      while (p < t.size() && static_cast<unsigned char>(t[p]) > ' ' && t[p] != ',') ++p;
      s = t.substr(debut, p - debut);
    }
    r.push_back(s);
    while (blanc(p)) ++p;
    if (p < t.size() && t[p] == ',') {
      // A trailing separator announces one more, empty element: "a;" gives "a" and "".
      if (p + 1 == t.size()) r.emplace_back();
      do ++p;
      while (blanc(p));
    }
  }
  return r;
}

// The first element of that name wins, elements without "=" are passed over, and Valeur is
// untouched when the answer is false. The value starts after the first "=", so "P=a=b" gives
// "a=b".
bool KELInfosFenetre::RecupererValeurParam(const std::string& Base, QWidget* Fenetre, const std::string& Parametre,
                                           std::string& Valeur) {
  TInfos infos;
  if (!LireInfosFenetre(Base, Fenetre, infos)) return false;
  for (const std::string& e : infos.Elements)
    if (e.find('=') != std::string::npos && MemeNom(Nom(e), Parametre)) {
      Valeur = e.substr(e.find('=') + 1);
      return true;
    }
  return false;
}

void KELInfosFenetre::SauverValeurParam(const std::string& Base, QWidget* Fenetre, const std::string& Parametre,
                                        const std::string& Valeur) {
  TInfos infos;
  // The result can be ignored: with nothing stored the list stays empty and the parameter becomes
  // its first element.
  LireInfosFenetre(Base, Fenetre, infos);
  bool trouve = false;
  for (std::string& e : infos.Elements)
    if (e.find('=') != std::string::npos && MemeNom(Nom(e), Parametre)) {
      // The name keeps the spelling it was stored with, even when Parametre differs in case.
      e = Nom(e) + "=" + Valeur;
      trouve = true;
      break;
    }
  if (!trouve) infos.Elements.push_back(Parametre + "=" + Valeur);
  const std::string info = InfoDepuisListe(infos.Elements);
  // Nothing is written when the text is unchanged. A missing row always leads to a write, because
  // info then holds at least the "=" while infos.Info is empty.
  if (info != infos.Info) EcrireInfosFenetre(Base, Fenetre, info, infos.InfoSupp);
}

void KELInfosFenetre::SauverValeurControle(const std::string& Base, QWidget* Controle) {
  if (!Controle)
    throw EKELException("KELInfosFenetre.SauverValeurControle()", "Le contrôle donné n'est pas instancié");
  // The control's objectName is the parameter name, so it has to be unique within the window's
  // class and stay the same between runs.
  SauverValeurParam(Base, Controle->window(), Controle->objectName().toStdString(), ObtenirValeurControle(Controle));
}

void KELInfosFenetre::SauverValeursControles(const std::string& Base, const std::vector<QWidget*>& Controles) {
  // Each control is read and written on its own: if one raises, those before it are already saved
  // and those after it are not.
  for (QWidget* c : Controles) SauverValeurControle(Base, c);
}

bool KELInfosFenetre::RestaurerValeurControle(const std::string& Base, QWidget* Controle) {
  if (!Controle)
    throw EKELException("KELInfosFenetre.RestaurerValeurControle()", "Le contrôle donné n'est pas instancié");
  std::string valeur;
  if (!RecupererValeurParam(Base, Controle->window(), Controle->objectName().toStdString(), valeur)) return false;
  AttribuerValeurControle(Controle, valeur);
  return true;
}

bool KELInfosFenetre::RestaurerValeursControles(const std::string& Base, const std::vector<QWidget*>& Controles) {
  bool tous = true;
  // The restore stands on the left of && so that one control without a stored value does not keep
  // the following ones from being restored.
  for (QWidget* c : Controles) tous = RestaurerValeurControle(Base, c) && tous;
  return tous;
}

QWidget* KELInfosFenetre::FocaliserSuivant(QWidget* Form, bool GoForward) {
  if (!Form) return nullptr;
  // The tab chain of the window, in order, from the window itself.
  std::vector<QWidget*> ordre;
  // The focus chain is a ring, hence the stop on coming back to Form. It may also pass through
  // widgets outside Form, which are left out.
  for (QWidget* w = Form->nextInFocusChain(); w && w != Form; w = w->nextInFocusChain())
    if (Form->isAncestorOf(w)) ordre.push_back(w);
  if (ordre.empty()) return nullptr;
  const int n = static_cast<int>(ordre.size());
  QWidget* actif = Form->focusWidget();
  int depart = -1;
  for (int i = 0; i < n; ++i)
    if (ordre[static_cast<size_t>(i)] == actif) depart = i;
  // With no focused widget in the list, the start is chosen so that the first step lands on an
  // end: with 4 widgets, forward goes from 3 to 0 and backward from 0 to 3.
  if (depart < 0) depart = GoForward ? n - 1 : 0;
  int i = depart;
  do {
    i = GoForward ? (i + 1) % n : (i + n - 1) % n;
    QWidget* w = ordre[static_cast<size_t>(i)];
    // isVisibleTo(Form) rather than isVisible(), so that the search also works while the form
    // itself is not shown yet.
    if (w->isEnabled() && w->isVisibleTo(Form) && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(GoForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return w;
    }
  } while (i != depart);
  // The starting widget is tried last, so null means that no widget of the form, not even the
  // current one, can take the focus.
  return nullptr;
}

// Gives -1 when nothing is reserved on the screen. For a 1920x1080 screen, 1920x1040 available
// gives 40, and 1860x1080 (a bar on the side) gives the fixed 30.
int KELInfosFenetre::HauteurBarreDeTache(const QRect& Ecran, const QRect& Disponible) {
  if (Disponible == Ecran || Disponible.isEmpty()) return -1;
  const int hauteur = Ecran.height() - Disponible.height();
  // A bar docked on a side takes the screen's whole height.
  if (hauteur == 0 || hauteur >= Ecran.height()) return 30;
  return hauteur;
}

int KELInfosFenetre::ObtenirHauteurBarreDeTache() {
  QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran) return -1;
  return HauteurBarreDeTache(ecran->geometry(), ecran->availableGeometry());
}

void KELInfosFenetre::ActiverFenetre(QWidget* Form) {
  if (!Form) return;
  // Form may be a control inside a window; it is the enclosing window that is raised and
  // activated.
  QWidget* fenetre = Form->window();
  fenetre->raise();
  fenetre->activateWindow();
}

void TKelMultiEcrans::DefinirFormePrincipale(QWidget* Forme) { kel::FormePrincipale() = Forme; }
QWidget* TKelMultiEcrans::FormePrincipale() { return kel::FormePrincipale(); }

TFormMultiEcrans TKelMultiEcrans::GererAffichageMultiEcrans(QWidget* Form) {
  TFormMultiEcrans r;
  if (!Form) return r;
  QScreen* ecran = nullptr;
  int mode = 0;
  // The screen is taken from the active window, else from the registered main form, else it is the
  // primary one; mode records which case applied (3, 2 or 1).
  if (QWidget* active = QApplication::activeWindow()) {
    ecran = active->screen();
    mode = 3;
  } else if (QWidget* principale = FormePrincipale()) {
    ecran = principale->screen();
    mode = 2;
  } else {
    ecran = QGuiApplication::primaryScreen();
    mode = 1;
  }
  if (ecran) {
    const QRect g = ecran->geometry();
    Form->setProperty("DefaultMonitor", mode);
    Form->setGeometry(g.left(), g.top(), g.width(), g.height() - KELInfosFenetre::ObtenirHauteurBarreDeTache());
  }
  // The result is read back from the form, so without a screen it reports the geometry the form
  // already had, and a DefaultMonitor of 0 if the property was never set.
  r.Valorise = true;
  r.DefaultMonitor = Form->property("DefaultMonitor").toInt();
  r.Left = Form->x();
  r.Top = Form->y();
  r.Width = Form->width();
  r.Height = Form->height();
  return r;
}

}  // namespace kel
