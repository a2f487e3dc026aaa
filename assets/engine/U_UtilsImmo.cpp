// Asset numbering and the small shared routines (see U_UtilsImmo.h).
#include "assets/engine/U_UtilsImmo.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_KelFact.h"

namespace kel {

namespace {

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// The index of a prefix in the counters, -1 when absent.
int IndicePrefixe(const TCompteursImmo& Compteurs, const std::string& Prefixe) {
  // The position found also serves for TableauImmo, so each addition to one list must be matched
  // in the other.
  const auto it = std::find(Compteurs.TableauDate.begin(), Compteurs.TableauDate.end(), Prefixe);
  return it == Compteurs.TableauDate.end() ? -1 : static_cast<int>(it - Compteurs.TableauDate.begin());
}

// An order made only of digits below 99 advanced by one, on two digits; false otherwise.
bool AvancerEntier(std::string& Ordre) {
  // "99" is refused like any text with a letter, so callers that get false must tell the two cases
  // apart themselves. Ordre is changed only on success.
  if (Ordre.size() != 2 || !EstChiffre(Ordre[0]) || !EstChiffre(Ordre[1])) return false;
  const int n = (Ordre[0] - '0') * 10 + (Ordre[1] - '0');
  if (n >= 99) return false;
  Ordre = Format("%.2d", n + 1);
  return true;
}

// One step of a counter as the loading counts the assets of a prefix.
std::string AvancerChargement(std::string Compteur) {
  // The digits come first: "00" to "98" advance here, and "99" passes to the letter orders on the
  // next line.
  if (AvancerEntier(Compteur)) return Compteur;
  if (Compteur == "99") return "A0";
  if (Compteur.size() != 2) return Compteur;
  if (Compteur == "Z9") return "A9";
  if (EstChiffre(Compteur[1])) {
    if (Compteur[1] < '9') {
      ++Compteur[1];
    } else {
      ++Compteur[0];
      Compteur[1] = '0';
    }
  }
  return Compteur;
}

// The prefix of an acquisition date: its year code and its month.
std::string PrefixeImmo(TDateTime Date) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Date, annee, mois, jour);
  // The month keeps its leading zero, so a prefix has four characters and the order starts at
  // index 4: 15/03/2024 gives "C403".
  return CodeAnneeImmo(Date) + Format("%.2d", mois);
}

bool NumeroImmoExiste(const std::string& Numero) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasImmo, "SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  // The parameter needs its value before Open runs the SELECT. The number must match in full, its
  // prefix alone finds nothing.
  q->ParamByName("NUM").SetAsString(Numero);
  q->Open();
  return !q->Eof();
}

}  // namespace

// ---- Numbering ----------------------------------------------------------------------------------------------------

std::string CodeAnneeImmo(TDateTime Date) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Date, annee, mois, jour);
  // Adding 100 before the second remainder keeps the result between 0 and 99 even for a negative
  // year.
  const int aa = ((annee % 100) + 100) % 100;
  // For 2024, 24 / 10 = 2 moves "A" to "C" and the remainder gives "4". In ASCII order the letter
  // codes of 2000 to 2049 follow the digit codes of 1950 to 1999.
  if (aa < 50) return std::string(1, static_cast<char>('A' + aa / 10)) + static_cast<char>('0' + aa % 10);
  return Format("%.2d", aa);
}

std::string NumeroterImmobilisation(TDateTime DateAcquisition) {
  const std::string prefixe = PrefixeImmo(DateAcquisition);
  // The numbers of the prefix: from the prefix itself up to the text after its last character.
  std::string apres = prefixe;
  // Only the last character moves, even past a 9: "C403" is bounded by "C404", and "C409" by
  // "C40:", the colon following 9 in ASCII.
  ++apres.back();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT MAX(IM_NUM) AS NOMBRE FROM IMMOBILISATIONS WHERE IM_NUM >= :DEBUT AND IM_NUM < :FIN", false);
  q->ParamByName("DEBUT").SetAsString(prefixe);
  q->ParamByName("FIN").SetAsString(apres);
  q->Open();
  // MAX gives a null value when no number has the prefix. It finds the last order because the
  // series rises in ASCII order: "99", "A0", "A9", "AA", "B0".
  const std::string plus = q->Eof() || q->FieldByName("NOMBRE").IsNull() ? std::string() : q->FieldByName("NOMBRE").AsString();
  std::string ordre = plus.size() >= 6 ? plus.substr(4, 2) : std::string();
  // No stored number, or one too short to hold an order, starts the prefix at "00".
  if (ordre.size() < 2) {
    ordre = "00";
  } else if (EstChiffre(ordre[0]) && EstChiffre(ordre[1])) {
    // With two digits, AvancerEntier can refuse only "99", so the letter series begins here.
    if (!AvancerEntier(ordre)) ordre = "A0";
  } else if (EstChiffre(ordre[1])) {
    // A letter then a digit: "A8" gives "A9", and "A9" gives "AA".
    if (ordre[1] < '9')
      ++ordre[1];
    else
      ordre[1] = 'A';
  } else if (ordre[1] != 'Z') {
    // Two letters advance on the second, "AA" to "AB". Once it is "Z", the first one moves and the
    // second restarts at "0": "AZ" gives "B0".
    ++ordre[1];
  } else if (ordre[0] != 'Z') {
    ordre[0] = static_cast<char>(ordre[0] + 1);
    ordre[1] = '0';
  } else {
    // The user is told before the exception leaves, since EAbort itself is silent. Nothing has
    // been written at this point.
    KelMessageDlg::Afficher(
        Format("Impossible de numéroter automatiquement une immobilisation au dessus de \"%s\"!", plus) + "\r\n" +
            Format("Le numéro d'ordre maximum \"%s\" est atteint pour le mois %s de l'année %s !", plus.substr(4, 2),
                   plus.substr(2, 2), plus.substr(0, 2)),
        mtWarning, mbOKSeul);
    throw EAbort("Opération abandonnée");
  }
  return prefixe + ordre;
}

void ChargerCompteursNumerotation(TCompteursImmo& Compteurs) {
  // Both lists are emptied together, or the indexes they share would no longer match.
  Compteurs.TableauDate.clear();
  Compteurs.TableauImmo.clear();
  std::unique_ptr<TKELQuery> immo =
      KELBdd::CreerRequete(AliasImmo, "SELECT IM_DATE FROM IMMOBILISATIONS ORDER BY IM_NUM");
  for (immo->First(); !immo->Eof(); immo->Next()) {
    // The prefix is worked out from the acquisition date, not cut from the stored number, so an
    // asset numbered by hand still counts for its month.
    const std::string prefixe = PrefixeImmo(immo->FieldByName("IM_DATE").AsDateTime());
    const int indice = IndicePrefixe(Compteurs, prefixe);
    if (indice < 0) {
      Compteurs.TableauDate.push_back(prefixe);
      // The first asset gives "00", so the counter holds an order and not a number of assets.
      // Three assets leave "02" even if their orders are 00, 01 and 05;
      // NumeroterImmobilisationListe then steps over the orders already taken.
      Compteurs.TableauImmo.push_back("00");
    } else {
      std::string& compteur = Compteurs.TableauImmo[static_cast<size_t>(indice)];
      compteur = AvancerChargement(compteur);
    }
  }
}

std::string NumeroSuivantCompteur(const std::string& Prefixe, TCompteursImmo& Compteurs) {
  std::string prefixe = Prefixe;
  // The digit for the tens becomes the letter of CodeAnneeImmo: "2403" gives "C403". "9803" and a
  // prefix that already has its letter stay as they are.
  if (!prefixe.empty() && prefixe[0] >= '0' && prefixe[0] <= '4') prefixe[0] = static_cast<char>('A' + (prefixe[0] - '0'));
  // The year-wide entry is looked up first: once a month has run out, the other months of that
  // year also draw from it.
  int indice = IndicePrefixe(Compteurs, prefixe.substr(0, 2) + "##");
  if (indice < 0) indice = IndicePrefixe(Compteurs, prefixe);
  if (indice < 0) {
    Compteurs.TableauDate.push_back(prefixe);
    Compteurs.TableauImmo.push_back("00");
    // The "00" handed out is also what the counter records, so the next call for this prefix gives
    // "01".
    return prefixe + "00";
  }
  std::string c = Compteurs.TableauImmo[static_cast<size_t>(indice)];
  if (c.size() < 2) c.resize(2, '0');
  // The steps follow the series of NumeroterImmobilisation, but from the counter in memory and
  // without a query.
  if (!AvancerEntier(c)) {
    if (EstChiffre(c[0])) {
      c = "A0";
    } else if (EstChiffre(c[1]) && c[1] < '9') {
      ++c[1];
    } else if (c[1] == '9') {
      c[1] = 'A';
    } else if (c[1] < 'Z') {
      ++c[1];
    } else if (c[0] < 'Z') {
      // The first character is below "Z" here, so a letter moves to the next one and does not wrap
      // to "0".
      c[0] = CaractereSuivant(c[0]);
      c[1] = '0';
    } else {
      // The month is exhausted: the whole year goes on under one prefix.
      Compteurs.TableauDate.push_back(prefixe.substr(0, 2) + "##");
      Compteurs.TableauImmo.push_back("00");
      // The index moves to the new entry, so the final writes go to the year-wide counter and the
      // month's own stays at its last order.
      indice = static_cast<int>(Compteurs.TableauDate.size()) - 1;
      c = "00";
    }
  }
  Compteurs.TableauImmo[static_cast<size_t>(indice)] = c;
  // The prefix comes from the list and not from the argument, because the entry used may be the
  // year-wide one.
  return Compteurs.TableauDate[static_cast<size_t>(indice)] + c;
}

std::string NumeroterImmobilisationListe(TCompteursImmo& Compteurs, TDateTime DateAcquisition) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DateAcquisition, annee, mois, jour);
  // The year is passed as two digits, and NumeroSuivantCompteur turns it into its letter code.
  std::string numero = NumeroSuivantCompteur(Format("%.2d%.2d", ((annee % 100) + 100) % 100, mois), Compteurs);
  // The counters know only what was loaded or handed out, so each candidate is checked in the
  // database, with one query per step.
  while (NumeroImmoExiste(numero)) {
    // Stepping stops at "--", which can therefore be returned. A caller must test for it before
    // storing the number.
    if (numero.size() >= 6 && numero.substr(4, 2) == "--") break;
    numero = NumeroSuivant(numero);
  }
  // The prefix is read back from the number, since a year-wide one may have replaced that of the
  // month.
  const std::string prefixe = numero.substr(0, 4);
  const std::string ordre = numero.size() >= 6 ? numero.substr(4, 2) : std::string();
  const int indice = IndicePrefixe(Compteurs, prefixe);
  if (indice < 0) {
    Compteurs.TableauDate.push_back(prefixe);
    Compteurs.TableauImmo.push_back(ordre);
  } else {
    // The order reached after the steps replaces the counter, so the next asset of the batch does
    // not go over the taken numbers again.
    Compteurs.TableauImmo[static_cast<size_t>(indice)] = ordre;
  }
  return numero;
}

// The wrap to "0" is what IncrementerCompteur takes as a carry.
char CaractereSuivant(char C) { return C == '9' || C == 'Z' || C == 'z' ? '0' : static_cast<char>(C + 1); }

std::string IncrementerCompteur(const std::string& Ordre) {
  std::string o = Ordre;
  if (o.size() < 2) o.resize(2, '0');
  // The old character is kept because the carry test needs it after the step has replaced it.
  const char second = o[1];
  o[1] = CaractereSuivant(second);
  if (second == '9' || second == 'Z' || second == 'z') o[0] = CaractereSuivant(o[0]);
  return o;
}

std::string NumeroSuivant(const std::string& Numero) {
  // A number shorter than six characters counts as order "00", so "C403" gives "C40301".
  const std::string ordre = IncrementerCompteur(Numero.size() >= 6 ? Numero.substr(4, 2) : std::string("00"));
  // An order back at "00" has gone all the way round. Writing "--" stops the loop of
  // NumeroterImmobilisationListe from starting the series again: "C403ZZ" gives "C403--".
  return Numero.substr(0, 4) + (ordre == "00" ? std::string("--") : ordre);
}

void InstallerServicesImmo() {
  InstallerModuleImmo();
  // The installed service reads the database at each call and uses no batch counters, so two
  // proposals numbered before either is stored get the same number.
  DefinirNumerotationImmo([](TDateTime DateAcquisition) { return NumeroterImmobilisation(DateAcquisition); });
}

// ---- Small routines -----------------------------------------------------------------------------------------------

char FiltrerToucheDecimale(char& Key) {
  if (Key == '.')
    Key = FormatSettings().DecimalSeparator;
  else if (Key == '-')
    Key = '\0';
  // Key is changed in place and also returned. Other characters, the comma included, pass
  // unchanged.
  return Key;
}

// Dividing by 12.0 keeps the fraction; with an integer 12, 6 months would count as 0.
double DureeEnAnnees(int32_t Annees, int32_t Mois) { return Annees + Mois / 12.0; }

std::string DureeEnTexte(double Duree) {
  // A duration stored to four decimals (0.4999 for 6 months) counts its whole months.
  const auto mois = static_cast<int64_t>(std::trunc(Duree * 12 + 1e-6));
  // The small amount added before cutting absorbs the error of the floating product, which could
  // otherwise lose a month when it falls just under a whole number.
  const int64_t annees = mois / 12;
  std::string texte = std::to_string(annees) + (annees < 2 ? " an" : " ans");
  const int64_t reste = mois % 12;
  return reste == 0 ? texte + "." : texte + ", " + std::to_string(reste) + " mois.";
}

TDateTime DateDebutAmortissement(const std::string& Mode, TDateTime Date) {
  // Any text other than "D" keeps the date as given, its day included.
  if (Mode != "D") return Date;
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return EncodeDate(a, m, 1);
}

void ValeurExtremeColonne(const std::string& Fonction, const std::string& Alias, const std::string& Table,
                          const std::string& Colonne, std::string& Valeur) {
  // The result column is named after the function, "MINIMUM" or "MAXIMUM", and read back under
  // that name. Table and column names cannot be bound as parameters, so they are joined into the
  // text.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias, "SELECT " + Fonction + "(" + Colonne + ") AS " + Fonction + "IMUM FROM " + Table);
  Valeur = q->Eof() ? std::string() : q->FieldByName(Fonction + "IMUM").AsString();
}

void ValeurExtremeImmo(const std::string& Colonne, const std::string& Fonction, std::string& Valeur) {
  ValeurExtremeColonne(Fonction, AliasImmo, "IMMOBILISATIONS", Colonne, Valeur);
}

void ActiverBornesSelection(IControleBorne& Edit1, IControleBorne& Edit2, IControleBorne& Bouton1,
                            IControleBorne& Bouton2, int32_t GenreBorne, bool Vider) {
  if (Vider) {
    Edit1.SetTexte("");
    Edit2.SetTexte("");
    // The buttons are disabled with the edits, so no bound can be picked while the selection is
    // off.
    for (IControleBorne* c : {&Edit1, &Edit2, &Bouton1, &Bouton2}) c->SetActif(false);
    return;
  }
  // The controls are enabled before the focus is given, since a disabled control normally cannot
  // take it.
  for (IControleBorne* c : {&Edit1, &Edit2, &Bouton1, &Bouton2}) c->SetActif(true);
  Edit1.DonnerFocus();
  const TMasquesImmo& m = DataModuleBDDImmo().MasquesImmo();
  // The register's lowest and highest grouping, section, asset and account, in the kinds' order.
  const std::pair<const std::string*, const std::string*> bornes[] = {
      {&m.RegMin, &m.RegMax}, {&m.SecMin, &m.SecMax}, {&m.NumMin, &m.NumMax}, {&m.NpciMin, &m.NpciMax}};
  // A kind outside 0 to 3 leaves the texts of the edits as they were, with the controls already
  // enabled.
  if (GenreBorne >= 0 && GenreBorne < static_cast<int>(std::size(bornes))) {
    Edit1.SetTexte(*bornes[GenreBorne].first);
    Edit2.SetTexte(*bornes[GenreBorne].second);
  }
}

std::string LibelleSortieDotation(const std::string& Actuel, const std::string& Ajoute) {
  std::string ajoute = Ajoute;
  // A current label that already begins "Except." covers what follows: "Except. Rebut" and "Vol"
  // give "Except. Rebut / Vol".
  if (ajoute.rfind("Sortie", 0) != 0 && Actuel.rfind("Except.", 0) != 0) ajoute = "Except. " + ajoute;
  std::string resultat = Actuel.empty() ? ajoute : Actuel + " / " + ajoute;
  // The prefix would contradict this label, so it is taken off again. This only happens when the
  // label stands alone, not after a " / ".
  if (resultat == "Except. Rebut sans exept.") resultat = "Rebut sans exept.";
  return resultat;
}

// Both bounds are included. A date with a time of day on the last day falls after a Fin that has
// none.
bool DateComprise(TDateTime Debut, TDateTime Fin, TDateTime Date) { return Debut <= Date && Date <= Fin; }
bool DateCompriseDotation(TDateTime Debut, TDateTime Fin, TDateTime Date) { return DateComprise(Debut, Fin, Date); }

void LibellePeriodeAcquisition(const std::string& Debut, const std::string& Fin, std::string& Phrase) {
  Phrase = "Pour toutes les immobilisations du dossier";
  TDateTime d = 0;
  // A text that is not a date counts as an open bound, like the two limit dates. The parsed value
  // serves only this test; the sentence repeats the text received.
  const bool debutValide = TryStrToDate(Trim(Debut), d) && Trim(Debut) != "01/01/1900";
  const bool finValide = TryStrToDate(Trim(Fin), d) && Trim(Fin) != "31/12/3000";
  if (debutValide && finValide) {
    Phrase = "Pour les immobilisations acquises entre le " + Debut + " et le " + Fin;
    return;
  }
  // At most one bound is valid here. With none, the sentence for the whole dossier stays.
  if (debutValide) Phrase = "Pour les immobilisations acquises à partir du " + Debut;
  if (finValide) Phrase = "Pour les immobilisations acquises jusqu'au  " + Fin;
}

bool FiscalSeul() {
  TKELTable& params = *DataModuleBDDImmo().TablePARAMS();
  // A closed table is opened and stays open afterwards. A dossier without a parameter row gives
  // false.
  if (!params.Active()) params.Open();
  return !params.IsEmpty() && params.FieldByName("PA_FIS_SEUL").AsBoolean();
}

bool VehiculeLibre(int32_t CodeVehicule, const std::string& ImNum, bool Afficher) {
  if (CodeVehicule == 0) return true;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT IM_NUM FROM IMMOBILISATIONS WHERE TVTS_CODE = :CODE AND IM_NUM <> :NUM ORDER BY IM_NUM", false);
  // Leaving out the asset itself lets it be saved again with the vehicle it already has.
  q->ParamByName("CODE").SetAsInteger(CodeVehicule);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->Eof()) return true;
  // With several linked assets, the warning names the one with the lowest number, thanks to the
  // ORDER BY.
  if (Afficher)
    KelMessageDlg::Afficher(Format("Opération impossible, l'immobilisation \"%s\" est déjà liée à ce véhicule !",
                                   q->FieldByName("IM_NUM").AsString()),
                            mtWarning, mbOKSeul);
  return false;
}

bool TransfertImmoEnCoursPossible() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.CPT_CODE FROM LIGNE_ECRITURE INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = "
      "COMPTE.CPT_CODE WHERE COMPTE.CPT_CODE >= :DEBUT AND COMPTE.CPT_CODE < :FIN AND COMPTE.CPT_LETTRABLE = :NON",
      false);
  // As text, the range from "23" up to but not including "24" takes each code that begins with 23,
  // such as "2315", whatever its length.
  q->ParamByName("DEBUT").SetAsString("23");
  q->ParamByName("FIN").SetAsString("24");
  q->ParamByName("NON").SetAsString("N");
  q->Open();
  // One matching line is enough to refuse. The inner join leaves out entry lines whose account is
  // not in COMPTE.
  return q->Eof();
}

}  // namespace kel
