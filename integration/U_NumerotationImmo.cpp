// Batch numbering of fixed assets (see U_NumerotationImmo.h).
#include "integration/U_NumerotationImmo.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Numbers fixed assets in two stages that share the caller's counters. Loading rebuilds one
// counter per prefix by counting the assets of each acquisition month, without looking at the
// numbers they carry. Handing out a number then advances the matching counter, queries the table
// for that candidate and steps on while it is taken. The order finally kept goes back into the
// counters, so loading has to come before the first number of a batch.
bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// The index of a prefix in the counters, -1 when absent.
int IndicePrefixe(const TCompteursImmo& Compteurs, const std::string& Prefixe) {
  const auto it = std::find(Compteurs.TableauDate.begin(), Compteurs.TableauDate.end(), Prefixe);
  return it == Compteurs.TableauDate.end() ? -1 : static_cast<int>(it - Compteurs.TableauDate.begin());
}

// The counter of an order made only of digits below 99 advanced by one, on two digits; false otherwise.
bool AvancerEntier(std::string& Compteur) {
  // Anything but two digits is left untouched, so callers can try this first and treat letters
  // themselves.
  if (Compteur.size() != 2 || !EstChiffre(Compteur[0]) || !EstChiffre(Compteur[1])) return false;
  const int n = (Compteur[0] - '0') * 10 + (Compteur[1] - '0');
  if (n >= 99) return false;
  Compteur = Format("%.2d", n + 1);
  return true;
}

// One step of a counter as the loading counts the assets of a prefix.
std::string AvancerChargement(std::string Compteur) {
  if (AvancerEntier(Compteur)) return Compteur;
  if (Compteur == "99") return "A0";
  if (Compteur.size() != 2) return Compteur;
  if (Compteur == "Z9") return "A9";
  // From "A0" on, the digit runs up to 9 and then the letter moves: "A8" gives "A9", "A9" gives
  // "B0".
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

char CaractereSuivant(char C) { return C == '9' || C == 'Z' || C == 'z' ? '0' : static_cast<char>(C + 1); }

std::string IncrementerCompteur(const std::string& Ordre) {
  std::string o = Ordre;
  if (o.size() < 2) o.resize(2, '0');
  const char second = o[1];
  o[1] = CaractereSuivant(second);
  // The first character moves only when the second has wrapped to '0': "09" gives "10", "AZ" gives
  // "B0", and "99" comes back to "00".
  if (second == '9' || second == 'Z' || second == 'z') o[0] = CaractereSuivant(o[0]);
  return o;
}

// The number after one that is taken; "--" as its order once the prefix comes back to "00".
std::string NumeroSuivant(const std::string& Numero) {
  const std::string ordre = IncrementerCompteur(Numero.size() >= 6 ? Numero.substr(4, 2) : std::string("00"));
  return Numero.substr(0, 4) + (ordre == "00" ? std::string("--") : ordre);
}

// The next number of a prefix given as the last two digits of the year and the month ("2403").
std::string NumeroSuivantCompteur(const std::string& Prefixe4, TCompteursImmo& Compteurs) {
  std::string prefixe = Prefixe4;
  // Must give the same year letter as CodeAnneeImmo, or the loaded counters would not be found:
  // "2403" becomes "C403", while "9803" stays as it is.
  if (!prefixe.empty() && prefixe[0] >= '0' && prefixe[0] <= '4') prefixe[0] = static_cast<char>('A' + (prefixe[0] - '0'));
  // The year-wide prefix is looked up first: once "C4##" exists, it serves each later month of
  // 2024 too.
  int indice = IndicePrefixe(Compteurs, prefixe.substr(0, 2) + "##");
  if (indice < 0) indice = IndicePrefixe(Compteurs, prefixe);
  if (indice < 0) {
    Compteurs.TableauDate.push_back(prefixe);
    Compteurs.TableauImmo.push_back("00");
    return prefixe + "00";
  }
  // Works on a copy written back at the end, because the push_back below may reallocate the list
  // and would leave a reference dangling.
  std::string c = Compteurs.TableauImmo[static_cast<size_t>(indice)];
  if (c.size() < 2) c.resize(2, '0');
  if (!AvancerEntier(c)) {
    // "99" arrives here and opens the letter orders; they then run "A0" to "A9", "AA" to "AZ",
    // "B0" and so on up to "ZZ".
    if (EstChiffre(c[0])) {
      c = "A0";
    } else if (EstChiffre(c[1]) && c[1] < '9') {
      ++c[1];
    } else if (c[1] == '9') {
      c[1] = 'A';
    } else if (c[1] < 'Z') {
      ++c[1];
    } else if (c[0] < 'Z') {
      c[0] = CaractereSuivant(c[0]);
      c[1] = '0';
    } else {
      // The month is exhausted: the whole year goes on under one prefix.
      Compteurs.TableauDate.push_back(prefixe.substr(0, 2) + "##");
      Compteurs.TableauImmo.push_back("00");
      indice = static_cast<int>(Compteurs.TableauDate.size()) - 1;
      c = "00";
    }
  }
  Compteurs.TableauImmo[static_cast<size_t>(indice)] = c;
  return Compteurs.TableauDate[static_cast<size_t>(indice)] + c;
}

bool NumeroImmoExiste(const std::string& Numero) {
  return KELBdd::ExisteClause("DB_D_IMMO", "IMMOBILISATIONS",
                              "WHERE IM_NUM = " + KELValSQLJet::Instance().Texte(Numero));
}

}  // namespace

std::string CodeAnneeImmo(TDateTime Date) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Date, annee, mois, jour);
  // The remainder of a negative number is negative in C++; adding 100 before the second modulo
  // keeps the result within 0 to 99.
  const int aa = ((annee % 100) + 100) % 100;
  if (aa < 50) return std::string(1, static_cast<char>('A' + aa / 10)) + static_cast<char>('0' + aa % 10);
  return Format("%.2d", aa);
}

void ChargerCompteursNumerotation(TCompteursImmo& Compteurs) {
  Compteurs.TableauDate.clear();
  Compteurs.TableauImmo.clear();
  std::unique_ptr<TKELQuery> immo =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_DATE FROM IMMOBILISATIONS ORDER BY IM_NUM");
  for (immo->First(); !immo->Eof(); immo->Next()) {
    const TDateTime date = immo->FieldByName("IM_DATE").AsDateTime();
    int annee = 0, mois = 0, jour = 0;
    DecodeDate(date, annee, mois, jour);
    const std::string prefixe = CodeAnneeImmo(date) + Format("%.2d", mois);
    const int indice = IndicePrefixe(Compteurs, prefixe);
    if (indice < 0) {
      Compteurs.TableauDate.push_back(prefixe);
      Compteurs.TableauImmo.push_back("00");
    } else {
      std::string& compteur = Compteurs.TableauImmo[static_cast<size_t>(indice)];
      // The counter ends at the number of assets less one: three assets of March 2024 leave "C403"
      // at "02".
      compteur = AvancerChargement(compteur);
    }
  }
}

std::string ProchainNumeroImmo(TCompteursImmo& Compteurs, TDateTime DateAcquisition) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DateAcquisition, annee, mois, jour);
  std::string numero = NumeroSuivantCompteur(Format("%.2d%.2d", ((annee % 100) + 100) % 100, mois), Compteurs);
  // The counter comes from a count, so its next order may already be in use; each turn costs one
  // query.
  while (NumeroImmoExiste(numero)) {
    // Stepping past "--" would only produce further punctuation, so the search ends there and that
    // number is returned.
    if (numero.size() >= 6 && numero.substr(4, 2) == "--") break;
    numero = NumeroSuivant(numero);
  }
  const std::string prefixe = numero.substr(0, 4);
  const std::string ordre = numero.size() >= 6 ? numero.substr(4, 2) : std::string();
  // The prefix is taken from the number itself, as it may be the year-wide one rather than the
  // month's.
  const int indice = IndicePrefixe(Compteurs, prefixe);
  if (indice < 0) {
    Compteurs.TableauDate.push_back(prefixe);
    Compteurs.TableauImmo.push_back(ordre);
  } else {
    // Nothing is inserted in the table here: this record is what makes the next call start after
    // the number just given, skipped orders included.
    Compteurs.TableauImmo[static_cast<size_t>(indice)] = ordre;
  }
  return numero;
}

}  // namespace kel
