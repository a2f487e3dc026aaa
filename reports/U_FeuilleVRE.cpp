/*
 * Holds the rules of an editable statement sheet apart from its window: component order, moves by
 * tab and arrow, typing, totals, closing and saving. A typed text grows through FiltrerCaractere
 * and goes into the field through ValiderSaisie; CorrigerCalculs then needs the text from before
 * the change to adjust the totals. Nothing is kept between calls: the state lives in the
 * components passed in, whose lists count from 1.
 */
#include "reports/U_FeuilleVRE.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "reports/U_Chart.h"

namespace kel {

namespace {

// Tops up to 5 units apart count as one line: 100 and 105 match, 100 and 106 do not.
bool MemeLigne(int32_t a, int32_t b) { return std::abs(a - b) <= 5; }

bool EstDateChamp(const TCChampDynamique& c) {
  return KELFormater::EstFormatDate(static_cast<TKELTypeChamp>(c.TypeChamp), c.FormatPerso);
}

// Forward, takes the nearest field to the right on the same line, else the leftmost of the topmost
// line below; Shift mirrors this. From (100, 50), fields at (200, 53), (150, 48) and (10, 80) give
// (150, 48). Once a field of the same line is found, memeLigne shuts out the other lines, whatever
// the list order. The cast is unchecked, so the list must hold nothing but TCChampDynamique.
TCChampDynamique* ParcoursTabulation(int32_t Px, int32_t Py, const TCComposant& Courant, TListeComposants& Liste,
                                     TNiveauTab Niveau, bool Shift) {
  TCChampDynamique* meilleur = nullptr;
  bool memeLigne = false;
  for (int i = 1; i <= Liste.NbComposants(); ++i) {
    auto* c = static_cast<TCChampDynamique*>(Liste.LComposant(i));
    if (c == &Courant || c->NiveauTab != Niveau) continue;
    const int32_t x = c->Left(), y = c->Top();
    if (!Shift) {
      if (MemeLigne(y, Py) && x > Px) {
        if (!meilleur || !memeLigne || x < meilleur->Left()) {
          meilleur = c;
          memeLigne = true;
        }
      } else if (!memeLigne && y > Py) {
        if (!meilleur || y < meilleur->Top() - 5 || (MemeLigne(y, meilleur->Top()) && x < meilleur->Left())) meilleur = c;
      }
    } else {
      if (MemeLigne(y, Py) && x < Px) {
        if (!meilleur || !memeLigne || x > meilleur->Left()) {
          meilleur = c;
          memeLigne = true;
        }
      } else if (!memeLigne && y < Py) {
        if (!meilleur || y > meilleur->Top() + 5 || (MemeLigne(y, meilleur->Top()) && x > meilleur->Left())) meilleur = c;
      }
    }
  }
  return meilleur;
}

}  // namespace

std::string TitreFeuilleVRE(const std::string& NomFichier, const TEnregHeader& H) {
  std::string affiche = NomFichier;
  const size_t barre = NomFichier.rfind('\\');
  // The length is in characters, not bytes. "C:\Dossiers\Clients\Annee\Etats\bilan.vre" has 41 and
  // becomes "C:\...\bilan.vre"; a long name without a backslash stays whole.
  if (utf8::Longueur(NomFichier) > 30 && barre != std::string::npos)
    affiche = utf8::Debut(NomFichier, 2) + "\\..." + NomFichier.substr(barre);
  return affiche + " [" + H.NomEtat() + " (" + H.Auteur() + ")]";
}

// Calculations go after the other components of all bands, and charts after the calculations, so a
// walk of the list meets the plain fields first. Within each kind the band order is kept.
void ClasserComposants(TListeBandes& Bandes, TListeComposants& Liste, bool AvecBandes) {
  Liste.ToutEffacer();
  std::vector<TCComposant*> calculs, charts;
  for (int i = 1; i <= Bandes.NbComposants(); ++i) {
    TCBande* b = Bandes.LComposant(i);
    if (AvecBandes) Liste.Ajoute(b);
    const bool rupture = dynamic_cast<TCRupture*>(b) != nullptr;
    TListeComposants& enfants = b->ComposantsEnfants();
    for (int k = 1; k <= enfants.NbComposants(); ++k) {
      TCComposant* c = enfants.LComposant(k);
      if (dynamic_cast<TCCalcul*>(c)) {
        calculs.push_back(c);
      } else if (dynamic_cast<TCChart*>(c)) {
        charts.push_back(c);
      } else {
        // This changes the component itself: ChercherParTabulation then finds it only when asked
        // for level ntDispo.
        if (auto* r = dynamic_cast<TCRubrique*>(c); r && rupture) r->NiveauTab = ntDispo;
        Liste.Ajoute(c);
      }
    }
  }
  for (TCComposant* c : calculs) Liste.Ajoute(c);
  for (TCComposant* c : charts) Liste.Ajoute(c);
}

void RecalculerYComposants(TListeBandes& Bandes, int32_t Y, int32_t Pas) {
  const int32_t debut = Bandes.DebutY();
  for (int i = 1; i <= Bandes.NbComposants(); ++i) {
    TListeComposants& enfants = Bandes.LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= enfants.NbComposants(); ++k) {
      TCComposant* c = enfants.LComposant(k);
      // Components above Y stay put. With Y 200, Pas -250 and a start of 20, a top of 210 goes to
      // 20 rather than -40, and the height is kept.
      if (c->Top() < Y) continue;
      const int32_t haut = std::max(debut, c->Top() + Pas);
      const int32_t h = c->Height();
      const TRectVRE r = c->BoundsRect();
      c->SetBounds({r.Left, haut, r.Right, haut + h});
    }
  }
}

TCChampDynamique* ChercherParTabulation(const TCComposant& Courant, TListeComposants& Liste, TNiveauTab Niveau,
                                        bool Shift) {
  int32_t px = Courant.Left(), py = Courant.Top();
  // When nothing lies further on, the search starts again from this far corner, so tabbing wraps
  // to the first field, or with Shift to the last. Courant stays excluded, so a lone field gives
  // null.
  const int32_t bord = Shift ? 10240 : -10240;
  TCChampDynamique* trouve = ParcoursTabulation(px, py, Courant, Liste, Niveau, Shift);
  if (!trouve && !(px == bord && py == bord)) trouve = ParcoursTabulation(bord, bord, Courant, Liste, Niveau, Shift);
  return trouve;
}

TCComposant* ChercherParFleche(const TCComposant& Courant, TListeComposants& Liste, TFleche Fleche) {
  auto milieu = [](const TCComposant& c, TFleche cote) {
    const TRectVRE r = c.BoundsRect();
    switch (cote) {
      case flGauche: return std::pair<int64_t, int64_t>{r.Left, r.Top + (r.Bottom - r.Top) / 2};
      case flHaut: return std::pair<int64_t, int64_t>{r.Left + (r.Right - r.Left) / 2, r.Top};
      case flDroite: return std::pair<int64_t, int64_t>{r.Right, r.Top + (r.Bottom - r.Top) / 2};
      default: return std::pair<int64_t, int64_t>{r.Left + (r.Right - r.Left) / 2, r.Bottom};
    }
  };
  // Indexed by TFleche: the side of the candidate that faces the move, so a move to the right
  // compares this right edge with the other's left edge. The table depends on the order of the
  // enum.
  static constexpr TFleche Face[] = {flDroite, flBas, flGauche, flHaut};
  const auto [rx, ry] = milieu(Courant, Fleche);
  TCComposant* meilleur = nullptr;
  double distance = 0;
  for (int i = 1; i <= Liste.NbComposants(); ++i) {
    TCComposant* c = Liste.LComposant(i);
    if (c == &Courant) continue;
    const auto [fx, fy] = milieu(*c, Face[Fleche]);
    const bool cote = Fleche == flGauche ? fx < rx : Fleche == flHaut ? fy < ry : Fleche == flDroite ? fx > rx : fy > ry;
    if (!cote) continue;
    const bool horizontal = Fleche == flGauche || Fleche == flDroite;
    // The offset across the move counts double, which favours aligned components. Moving right
    // from (100, 50), a side at (160, 50) is at distance 60 and one at (120, 80) at about 63 (20
    // and 60), so the first wins though the second is nearer.
    const double dx = static_cast<double>((fx - rx) * (horizontal ? 1 : 2));
    const double dy = static_cast<double>((fy - ry) * (horizontal ? 2 : 1));
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 0 && (!meilleur || d < distance)) {
      meilleur = c;
      distance = d;
    }
  }
  return meilleur;
}

bool CaractereDemarreEdition(char32_t Car) { return Car >= 32 && Car <= 231; }

double FacteurZoomFeuille(TZoomFeuille Zoom, int32_t HauteurModif, int32_t HauteurBande) {
  // 0.8 and 1.25 are inverse, so one step out undoes one step in; 1.0 means the limit is reached.
  // With HauteurModif 100, reducing stops at a band height of 50 and enlarging at 200.
  if (Zoom == zfReduire) return HauteurModif / 2.0 < HauteurBande ? 0.8 : 1.0;
  return HauteurBande < 2.0 * HauteurModif ? 1.25 : 1.0;
}

bool EstChampListeChoix(const TCChampDynamique& Champ) {
  return Champ.TypeChamp == ktcPersonnalise && !Champ.FormatPerso.empty() && Champ.FormatPerso[0] == '@';
}

namespace {
// RequeteListeChoix puts the names in the SELECT unquoted, so a blank, punctuation or a leading
// digit is refused here.
bool EstNomSimpleListe(const std::string& s) {
  if (s.empty() || s.size() > 64 || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}
}  // namespace

// "@BASE;CLIENTS;NOM" gives alias BASE, table CLIENTS and field NOM. The first character is
// dropped untested, as EstChampListeChoix is what looks for the "@"; a third ";" would land in the
// field name and be refused.
std::optional<TSourceListeChoix> SourceListeChoix(const std::string& FormatPerso) {
  if (FormatPerso.size() < 2) return std::nullopt;
  const std::string reste = FormatPerso.substr(1);
  const size_t p1 = reste.find(';');
  const size_t p2 = p1 == std::string::npos ? std::string::npos : reste.find(';', p1 + 1);
  if (p2 == std::string::npos) return std::nullopt;
  TSourceListeChoix s{reste.substr(0, p1), reste.substr(p1 + 1, p2 - p1 - 1), reste.substr(p2 + 1)};
  if (s.Alias.empty() || !EstNomSimpleListe(s.Table) || !EstNomSimpleListe(s.Champ)) return std::nullopt;
  return s;
}

std::string RequeteListeChoix(const TSourceListeChoix& Source) {
  return Format("SELECT %s FROM %s", Source.Champ, Source.Table);
}

// Returns the text after the key, or nullopt when the key is refused. Backspace (8) comes before
// the tests on the field's kind, so it also works on a choice list.
std::optional<std::string> FiltrerCaractere(const TCChampDynamique& Champ, bool ModeCalc, const std::string& Texte,
                                            char32_t Car) {
  if (Car == 8) {
    if (Texte.empty()) return Texte;
    return utf8::Debut(Texte, utf8::Longueur(Texte) - 1);
  }
  if (EstChampListeChoix(Champ)) {
    if (Car == 27) return Texte;
    return std::nullopt;
  }
  if (Champ.TypeChamp == ktcAlphaNum) {
    if (Car == 13) return std::nullopt;
    std::string t = Texte;
    utf8::Ajouter(t, Car);
    return t;
  }
  const bool date = EstDateChamp(Champ);
  const char separateur = FormatSettings().DecimalSeparator;
  if (Car == '(' || Car == ')' || Car == '*' || Car == '+' || Car == '/') {
    if (!ModeCalc) return std::nullopt;
    return Texte + static_cast<char>(Car);
  }
  if (Car == '-') {
    if (date) return std::nullopt;
    return Texte + '-';
  }
  if (Car == '.' || Car == static_cast<char32_t>(static_cast<unsigned char>(separateur))) {
    if (date) return std::nullopt;
    return Texte + separateur;
  }
  if (Car >= '0' && Car <= '9') {
    // "1" then 2 gives "12/", and "12/0" then 3 gives "12/03/".
    const size_t n = utf8::Longueur(Texte);
    // Day and month separators come by themselves.
    if (date && (n == 1 || n == 4)) return Texte + static_cast<char>(Car) + "/";
    return Texte + static_cast<char>(Car);
  }
  return std::nullopt;
}

bool ValiderSaisie(TCChampDynamique& Champ, const std::string& Texte, bool ModeCalc, const std::string& Ancienne,
                   std::string& Erreur) {
  Erreur.clear();
  const auto type = static_cast<TKELTypeChamp>(Champ.TypeChamp);
  if (type == ktcAlphaNum) {
    Champ.SetEnChaine(Texte);
    return true;
  }
  // A custom field with a date format must take this branch, since the general custom case below
  // stores any text unread. An empty date is stored as 0.
  const bool dateType = type == ktcDate1 || type == ktcDate2 || (type == ktcPersonnalise && EstDateChamp(Champ));
  if (dateType) {
    TDateTime d = 0;
    if (Texte.empty() || TryStrToDate(Texte, d)) {
      Champ.SetEnDecimal(d);
      return true;
    }
  } else if (type == ktcPersonnalise) {
    Champ.SetEnChaine(Texte);
    return true;
  } else {
    const std::string t = Texte.empty() ? "0" : Texte;
    double v = 0;
    // Calculator mode skips the number test because the text may still be a formula.
    if (ModeCalc || TryStrToFloat(t, v)) {
      Champ.SetEnChaine(t);
      return true;
    }
  }
  Erreur = Format("Erreur de conversion (%s) !", Texte);
  Champ.SetEnChaine(Ancienne);
  return false;
}

std::string ResultatCalculatrice(uint8_t TypeChamp, const std::string& Texte) {
  const bool numerique = (TypeChamp >= 1 && TypeChamp <= 11) || TypeChamp == 17;
  if (!numerique || Trim(Texte).empty()) return Texte;
  TEvaluateur e;
  std::string formule = Texte;
  // The evaluator is given points: with a decimal comma, "12,5*2" becomes "12.5*2" and gives 25.
  for (char& c : formule)
    if (c == FormatSettings().DecimalSeparator) c = '.';
  e.SetFormule(formule);
  return CurrToStr(KELFormater::ArrondiMonnetaire(e.Calculer()));
}

// Corrects the totals without going through the other rows again. Champ must already hold the new
// value. For each total, t is the old total, t1 this band's share with the old value and t2 its
// share with the new one; the result is t2 + (t - t1). A total of 1000 with the field going from
// 100 to 150 gives 150 + (1000 - 100) = 1050. The sums are done in whole ten-thousandths, so
// binary fractions do not build up.
void CorrigerCalculs(TCBande& Bande, TCChampDynamique& Champ, const std::string& Ancienne, TListeComposants& Vivants) {
  TListeComposants& enfants = Bande.ComposantsEnfants();
  for (int i = 1; i <= Vivants.NbComposants(); ++i)
    if (auto* c = dynamic_cast<TCCalcul*>(Vivants.LComposant(i))) c->InvaliderResultat();
  for (int i = 1; i <= enfants.NbComposants(); ++i)
    if (auto* chart = dynamic_cast<TCChart*>(enfants.LComposant(i))) chart->MAJSeries();
  for (int i = 1; i <= enfants.NbComposants(); ++i)
    if (auto* c = dynamic_cast<TCCalcul*>(enfants.LComposant(i)); c && c->TypeCalcul == tcAucun) c->Calculer(false);
  const std::string nouvelle = Champ.EnChaine();
  for (int i = 1; i <= Vivants.NbComposants(); ++i) {
    auto* s = dynamic_cast<TCCalcul*>(Vivants.LComposant(i));
    if (!s || s->TypeCalcul == tcAucun) continue;
    const int64_t t = std::llround(s->EnDecimal() * 10000);
    s->ListeComposants = &enfants;
    Champ.SetEnChaine(Ancienne);
    s->SetEnDecimal(0);
    s->Calculer(true);
    const int64_t t1 = std::llround(s->EnDecimal() * 10000);
    Champ.SetEnChaine(nouvelle);
    Champ.SetEnDecimal(std::round(Champ.EnDecimal() * 10000) / 10000);
    s->SetEnDecimal(0);
    s->Calculer(true);
    const int64_t t2 = std::llround(s->EnDecimal() * 10000);
    s->SetEnDecimal(static_cast<double>(t2 + (t - t1)) / 10000.0);
  }
  // The loop leaves a value rounded to four decimals in the field; this puts the entered text
  // back.
  Champ.SetEnChaine(nouvelle);
}

// The order matters: an unchanged sheet or foJamaisValider closes without saving, foValider saves
// whatever Reponse holds, and only then does the answer count. An answer other than yes or cancel
// closes and drops the changes.
TDecisionFermeture DecisionFermeture(bool Modifie, TFermeOp FermeOp, int Reponse) {
  if (!Modifie || FermeOp == foJamaisValider) return dfFermer;
  if (FermeOp == foValider) return dfEnregistrerEtFermer;
  if (Reponse == 6) return dfEnregistrerEtFermer;  // mrYes
  if (Reponse == 2) return dfRester;               // mrCancel
  return dfFermer;
}

void EnregistrerDonneesFDP(const TEnregHeader& Informations, TListeComposants& Rubriques, TListeComposants& CalculDynas) {
  auto table = std::make_unique<TKELTable>();
  table->SetDatabaseName(Informations.Alias());
  table->SetTableName(Informations.Table());
  table->SetIndexName("PrimaryKey");
  // Closes the table on each way out, exceptions included. It is declared after table, so it is
  // destroyed first, while the table still exists. Errors of Close are swallowed because an
  // exception leaving a destructor would end the program.
  struct TFermeture {
    TKELTable& t;
    ~TFermeture() {
      try {
        t.Close();
      } catch (...) {
      }
    }
  } fermeture{*table};
  table->Open();
  for (int i = 1; i <= Rubriques.NbComposants(); ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(Rubriques.LComposant(i))) {
      r->Donnees = table.get();
      r->MAJDonnees();
    }
  for (int i = 1; i <= CalculDynas.NbComposants(); ++i)
    if (auto* c = dynamic_cast<TCCalculDyna*>(CalculDynas.LComposant(i))) {
      c->Donnees = table.get();
      c->MAJDonnees();
    }
}

}  // namespace kel
