// The VAT code lookups of the toolbox: rows of TVA valid at a date, account cross-references, the small code
// tables and the renaming of a code (see OutilsTVA.h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "vat/common/OutilsTVA.h"
#include "vat/common/OutilsTVAInternes.h"

namespace kel {

namespace {

constexpr const char* MessageDateVide = "Erreur Informations TVA : date non renseignée !";

// Day 0 stands for "no date" here, so a caller without a date gets an exception instead of rows
// compared against day zero.
void VerifierDate(TDateTime Date) {
  if (Date == 0) throw EGestion(MessageDateVide);
}

// The validity end of the current row of the cached table; 0 when undated.
TDateTime FinValidite(TMemTable& T) {
  const TField& f = T.FieldByName("TVA_DATE_VALIDITE");
  // The time of day is dropped so that a row ending on a given day still covers that whole day:
  // the lookups compare this value with a floored date. A null column becomes 0, which they read
  // as "no end".
  return f.IsNull() ? 0 : std::floor(f.AsDateTime());
}

// A null rate reads as zero, so a comparison with a requested rate cannot tell an empty TVA_TAUX
// from a real 0 %.
Currency TauxLigne(TMemTable& T) {
  const TField& f = T.FieldByName("TVA_TAUX");
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}

// One value of COMPTE for the account: the cached chart first, the database for an account it does not hold
// (written since the dossier was opened, or a collective account the cached table leaves out).
bool LireColonneCompte(const std::string& Compte, const std::string& Colonne, Variant& Valeur) {
  // An empty account gets the same answer as an unknown one, without asking either source.
  if (Compte.empty()) return false;
  TKELTable* t = DataModuleBDDCompta().TableCOMPTE();
  if (t != nullptr && t->Active()) {
    const Variant code = t->Lookup("CPT_CODE", {Variant(Compte)}, "CPT_CODE");
    // The code found is compared again, as exact text, with the account asked for; on any
    // difference the database decides. A return of true means that the account exists, not that
    // the column holds a value: Valeur may still be null.
    if (!code.EstNull() && TexteVariant(code) == Compte) {
      Valeur = t->Lookup("CPT_CODE", {Variant(Compte)}, Colonne);
      return true;
    }
  }
  // Colonne goes into the statement as an identifier, so it must be the name of a COMPTE column;
  // only the account is turned into a literal.
  TEnregistrementLu lu = KELBdd::LireEnregistrement(
      "DB_D_COMPTA", "SELECT " + Colonne + " FROM COMPTE WHERE CPT_CODE = " + LitteralTVA(Compte));
  if (!lu.Trouve) return false;
  Valeur = lu.Valeurs.empty() ? Variant::Null() : lu.Valeurs[0];
  return true;
}

// An unknown account gives an empty string and no error. Call LireColonneCompte directly where a
// missing account has to be told apart from a blank column.
std::string TexteCompte(const std::string& Compte, const std::string& Colonne) {
  Variant v;
  if (!LireColonneCompte(Compte, Colonne, v)) return std::string();
  return TexteVariant(v);
}

// One row of the cached TVA table as the lookups by code read it.
struct TLigneVueTVA {
  // 0 means that the row has no end of validity; otherwise it is a whole day.
  TDateTime Fin = 0;
  TInfosTVA Infos;
};

// The rows of the cached TVA table by code, read once and again after the table changed: the table tells its
// changes (rows posted, deleted, refreshed, reopened) to a data source of this view, which a data module
// replacing its table leaves without dataset. The rows are read without moving the table's cursor.
class TVueCodesTVA {
public:
  TVueCodesTVA() {
    // A change only marks the view as stale; the reading waits for the next call of Lignes, so a
    // series of postings costs one reading. The lambda holds this object's address, which is why
    // the view has to stay where it was built.
    FSource.AjouterObservateur([this](TDataSource&, bool) { FValide = false; });
  }
  // The pointer leads into FParCode and lives until the next reading clears the map, so use it at
  // once and do not store it. It is null for a code without rows.
  const std::vector<TLigneVueTVA>* Lignes(const std::string& Code) {
    TKELTable* t = DataModuleBDDCompta().TableTVA();
    if (t == nullptr || !t->Active()) throw EGestion("La table des codes TVA du dossier n'est pas ouverte !");
    // When the data module has put another table in place, the source is attached to the new one
    // and the rows read from the old one are dropped.
    if (FSource.DataSet() != t) {
      FSource.SetDataSet(t);
      FValide = false;
    }
    // The row count is a second check beside the flag: a table whose number of rows differs from
    // the last reading is read again even if no change was reported.
    if (!FValide || t->RecordCount() != FNbLignes) Relire(*t);
    const auto trouve = FParCode.find(Code);
    return trouve == FParCode.end() ? nullptr : &trouve->second;
  }

private:
  void Relire(TKELTable& T) {
    FParCode.clear();
    FNbLignes = T.RecordCount();
    // The field references are taken once, before the loop; LireLigne then presents each row
    // through them.
    const TField& code = T.FieldByName("TVA_CODE");
    const TField& fin = T.FieldByName("TVA_DATE_VALIDITE");
    const TField& taux = T.FieldByName("TVA_TAUX");
    const TField* colonnes[] = {&T.FieldByName("TVA_CPT_DEDUCTIBLE"), &T.FieldByName("TVA_CPT_COLLECTEE"),
                                &T.FieldByName("TVA_CA3_DED"),         &T.FieldByName("TVA_CA12_DED"),
                                &T.FieldByName("TVA_CA3_COL"),         &T.FieldByName("TVA_CA12_COL")};
    for (int i = 0; i < FNbLignes; ++i)
      T.LireLigne(i, [&] {
        TLigneVueTVA l;
        l.Fin = fin.IsNull() ? 0 : std::floor(fin.AsDateTime());
        l.Infos.Code = code.AsString();
        l.Infos.Taux = taux.IsNull() ? Currency() : Currency::DepuisDouble(taux.AsFloat());
        std::string* textes[] = {&l.Infos.CompteDeductible, &l.Infos.CompteCollecte, &l.Infos.CA3Ded,
                                 &l.Infos.CA12Ded,          &l.Infos.CA3Col,         &l.Infos.CA12Col};
        // The two arrays are paired by position, so a column added or moved in one needs the same
        // change in the other, and the bound 6 must follow.
        for (size_t c = 0; c < 6; ++c) *textes[c] = colonnes[c]->AsString();
        // The key is copied into the map before push_back moves the row away. Rows of one code
        // keep the table's order, which settles ties in LireInfosTVA.
        FParCode[l.Infos.Code].push_back(std::move(l));
      });
    FValide = true;
  }

  TDataSource FSource;
  bool FValide = false;
  int FNbLignes = -1;
  std::unordered_map<std::string, std::vector<TLigneVueTVA>> FParCode;
};

TVueCodesTVA& VueCodesTVA() {
  // The view is built at the first lookup and then shared, so the lookups by code use a single
  // reading of the table.
  static TVueCodesTVA vue;
  return vue;
}

// The rows of one code, exactly (letter case counts).
template <typename F>
void ParcourirCodeTVA(const std::string& CodeTVA, F&& SurLigne) {
  // SurLigne receives references into the view, not copies. LireInfosTVA keeps their addresses
  // after the walk, which holds as long as nothing has the view read again before the chosen row
  // is copied.
  if (const std::vector<TLigneVueTVA>* lignes = VueCodesTVA().Lignes(CodeTVA))
    for (const TLigneVueTVA& l : *lignes) SurLigne(l);
}

// Reads the row under the cursor into the same members that TVueCodesTVA::Relire fills; a member
// added to TInfosTVA must be filled in both places.
void CopierInfos(TMemTable& T, TInfosTVA& Infos) {
  Infos.Code = T.FieldByName("TVA_CODE").AsString();
  Infos.CompteDeductible = T.FieldByName("TVA_CPT_DEDUCTIBLE").AsString();
  Infos.CompteCollecte = T.FieldByName("TVA_CPT_COLLECTEE").AsString();
  Infos.CA3Ded = T.FieldByName("TVA_CA3_DED").AsString();
  Infos.CA12Ded = T.FieldByName("TVA_CA12_DED").AsString();
  Infos.CA3Col = T.FieldByName("TVA_CA3_COL").AsString();
  Infos.CA12Col = T.FieldByName("TVA_CA12_COL").AsString();
  Infos.Taux = TauxLigne(T);
}

}  // namespace

// ---- Walking the cached TVA table -------------------------------------------------------------------------------

TParcoursTableTVA::TParcoursTableTVA(const std::string& Index) {
  TKELTable* t = DataModuleBDDCompta().TableTVA();
  if (t == nullptr || !t->Active()) throw EGestion("La table des codes TVA du dossier n'est pas ouverte !");
  FTable = t;
  FIndex = t->IndexName();
  // An empty table has no row to come back to, so the bookmark stays empty and the destructor
  // skips the move.
  FSignet = t->IsEmpty() ? TBookmark() : t->GetBookmark();
  // An empty Index means "walk in the current order". The old index name and the bookmark are
  // saved above, before this switch.
  if (!Index.empty() && Index != FIndex) t->SetIndexName(Index);
}

TParcoursTableTVA::~TParcoursTableTVA() {
  // The index is restored before the cursor, and the bookmark is tested because its row may be
  // gone by now. Exceptions are swallowed: one leaving a destructor would end the program.
  try {
    if (FTable->IndexName() != FIndex) FTable->SetIndexName(FIndex);
    if (!FSignet.EstVide() && FTable->BookmarkValid(FSignet)) FTable->GotoBookmark(FSignet);
  } catch (...) {
  }
}

TMemTable& TParcoursTableTVA::Table() { return *FTable; }

std::string LitteralTVA(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// ---- Lookups at a date -----------------------------------------------------------------------------------------

bool LireInfosTVA(const std::string& Champ, const std::string& Valeur, TDateTime Date, TInfosTVA& Infos) {
  VerifierDate(Date);
  // Only the rate is cleared here. When no row fits, the other members of Infos keep what the
  // caller had in them, so the return value has to be tested.
  Infos.Taux = Currency();
  const TDateTime jour = std::floor(Date);
  const TInfosTVA* datee = nullptr;
  const TInfosTVA* sansDate = nullptr;
  TDateTime meilleure = 0;
  // Among dated rows, the nearest end on or after the day wins; an undated row serves only when no
  // dated one fits. With ends 100 and 200 plus an undated row, day 100.6 is floored to 100 and
  // takes the first, day 150 takes the second, and day 250 falls back to the undated one. Equal
  // ends leave the first row met in place.
  const auto examiner = [&](TDateTime Fin, const TInfosTVA& Ligne) {
    if (Fin == 0) {
      if (sansDate == nullptr) sansDate = &Ligne;
    } else if (jour <= Fin && (datee == nullptr || Fin < meilleure)) {
      datee = &Ligne;
      meilleure = Fin;
    }
  };
  if (Champ == "TVA_CODE") {
    ParcourirCodeTVA(Valeur, [&](const TLigneVueTVA& l) { examiner(l.Fin, l.Infos); });
    if (datee != nullptr) Infos = *datee;
    else if (sansDate != nullptr) Infos = *sansDate;
    return datee != nullptr || sansDate != nullptr;
  }
  // Another column: a walk of the cached table under the validity index.
  std::vector<std::pair<TDateTime, TInfosTVA>> lignes;
  {
    // The inner block ends the walk, and so restores the table's index and cursor, before a row is
    // chosen.
    TParcoursTableTVA parcours("TVA_DATE_VALIDITE");
    TMemTable& t = parcours.Table();
    for (t.First(); !t.Eof(); t.Next()) {
      if (t.FieldByName(Champ).AsString() != Valeur) continue;
      TInfosTVA l;
      CopierInfos(t, l);
      lignes.emplace_back(FinValidite(t), std::move(l));
    }
  }
  // The choice waits until the vector is complete because examiner keeps addresses: growing the
  // vector afterwards could move its elements and leave those pointers dangling.
  for (const auto& [fin, l] : lignes) examiner(fin, l);
  if (datee != nullptr) Infos = *datee;
  else if (sansDate != nullptr) Infos = *sansDate;
  return datee != nullptr || sansDate != nullptr;
}

bool LireTauxTVA(const std::string& CodeTVA, Currency& Taux, TDateTime Date) {
  TInfosTVA infos;
  const bool trouve = LireInfosTVA("TVA_CODE", CodeTVA, Date, infos);
  // The rate is zero when nothing was found, so only the return value tells an unknown code from a
  // code at 0 %.
  Taux = infos.Taux;
  return trouve;
}

bool LireComptesTVA(const std::string& CodeTVA, std::string& CompteDeductible, std::string& CompteCollecte,
                    TDateTime Date, Currency& Taux) {
  // Starting from a fresh structure means that both accounts come back empty when no row fits the
  // date.
  TInfosTVA infos;
  const bool trouve = LireInfosTVA("TVA_CODE", CodeTVA, Date, infos);
  CompteDeductible = infos.CompteDeductible;
  CompteCollecte = infos.CompteCollecte;
  Taux = infos.Taux;
  return trouve;
}

void LireColonnesCerfa(const std::string& CodeTVA, TDateTime Date, std::string& ColonneCollectee,
                       std::string& ColonneDeductible) {
  TInfosTVA infos;
  // The result is not tested: a code without a row at the date gives two empty columns. A dossier
  // type other than ttvaCA3 takes the CA12 columns.
  LireInfosTVA("TVA_CODE", CodeTVA, Date, infos);
  const bool ca3 = TypeTVADossier() == TTypeTVA::ttvaCA3;
  ColonneCollectee = ca3 ? infos.CA3Col : infos.CA12Col;
  ColonneDeductible = ca3 ? infos.CA3Ded : infos.CA12Ded;
}

TDateTime DateValiditeTVA(const std::string& CodeTVA, Currency Taux, TDateTime Date) {
  VerifierDate(Date);
  const TDateTime jour = std::floor(Date);
  TDateTime prochaine = 0, derniere = 0;
  // Looks for the nearest end not yet passed at this rate, or failing that the latest one passed.
  // With ends 100 and 200, day 50 gives 100, day 150 gives 200 and day 250 gives 200 as well.
  // Undated rows are left out, so 0 means that no dated row has this code and rate.
  ParcourirCodeTVA(CodeTVA, [&](const TLigneVueTVA& l) {
    if (l.Infos.Taux != Taux) return;
    const TDateTime fin = l.Fin;
    if (fin == 0) return;
    if (fin >= jour && (prochaine == 0 || fin < prochaine)) prochaine = fin;
    if (fin > derniere) derniere = fin;
  });
  return prochaine != 0 ? prochaine : derniere;
}

std::string ObtenirCompteTVA(const std::string& CodeTVA, int32_t Sens, Currency Taux) {
  // No date takes part: the first row with this code and rate, in the table's current order,
  // decides. The returns inside the loop still restore the cursor, through the destructor of
  // parcours.
  TParcoursTableTVA parcours("");
  TMemTable& t = parcours.Table();
  for (t.First(); !t.Eof(); t.Next()) {
    if (t.FieldByName("TVA_CODE").AsString() != CodeTVA || TauxLigne(t) != Taux) continue;
    if (Sens == 1) return t.FieldByName("TVA_CPT_COLLECTEE").AsString();
    if (Sens == 2) return t.FieldByName("TVA_CPT_DEDUCTIBLE").AsString();
    // Sens is checked only once a row matches; without a match, a wrong side gives an empty string
    // and no exception.
    throw EGestion("Seuls des comptes de TVA déductibles et collectées sont autorisés !");
  }
  return std::string();
}

// ---- Account cross-references -----------------------------------------------------------------------------------

std::string CodeTVACompte(const std::string& Compte) { return TexteCompte(Compte, "TVA_CODE"); }
std::string LireTypeTVACompte(const std::string& Compte) { return TexteCompte(Compte, "CPT_TYPE_TVA"); }

char TypeTVACompte(const std::string& Compte) {
  const std::string type = LireTypeTVACompte(Compte);
  // Only the first character of the type counts, and a space stands for an unknown account or a
  // blank type, so callers can switch on the result.
  return type.empty() ? ' ' : type[0];
}

std::string CodeTVACompteTVA(const std::string& Compte) {
  TParcoursTableTVA parcours("");
  TMemTable& t = parcours.Table();
  // The first row in table order wins, so for an account shared by several codes the answer
  // depends on the current index.
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName("TVA_CPT_COLLECTEE").AsString() == Compte || t.FieldByName("TVA_CPT_DEDUCTIBLE").AsString() == Compte)
      return t.FieldByName("TVA_CODE").AsString();
  return std::string();
}

bool EstCompteIntraCommunautaire(const std::string& Compte) {
  Variant v;
  // The account must exist before its value is interpreted: the second test is not run when the
  // reading fails.
  return LireColonneCompte(Compte, "CPT_INTRA_COMM", v) && BooleenVariant(v);
}

// ---- Existence, use and shared values ---------------------------------------------------------------------------

bool ExisteCodeTVA(const std::string& CodeTVA) {
  bool trouve = false;
  // Validity plays no part: a code whose rows have all expired still exists.
  ParcourirCodeTVA(CodeTVA, [&](const TLigneVueTVA&) { trouve = true; });
  return trouve;
}

bool EstCodeTVAUtilise(const std::string& CodeTVA) {
  // The tables are asked one after the other and the first hit ends the search, so an unused code
  // costs the full five queries.
  for (const char* table : {"COMPTE", "LIGNE_ECRITURE", "SAISIE_HT", "LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT"})
    if (KELBdd::ExisteClause("DB_D_COMPTA", table, "WHERE TVA_CODE = " + LitteralTVA(CodeTVA))) return true;
  return false;
}

bool CodeTVADateExiste(const std::string& NouveauCode, const std::string& AncienCode, int32_t Mode,
                       TDateTime AncienneDate, TDateTime NouvelleDate) {
  const auto existe = [&] {
    std::string clause = "WHERE TVA_CODE = " + LitteralTVA(NouveauCode) + " AND ";
    if (std::floor(NouvelleDate) == 0) {
      clause += "TVA_DATE_VALIDITE IS NULL";
    } else {
      // The date is compared by year, month and day, so a time of day stored with the validity end
      // does not hide a match.
      int a = 0, m = 0, j = 0;
      DecodeDate(NouvelleDate, a, m, j);
      clause += "YEAR(TVA_DATE_VALIDITE) = " + std::to_string(a) + " AND MONTH(TVA_DATE_VALIDITE) = " +
                std::to_string(m) + " AND DAY(TVA_DATE_VALIDITE) = " + std::to_string(j);
    }
    return KELBdd::ExisteClause("DB_D_COMPTA", "TVA", clause);
  };
  if (Mode == 0) return existe();
  if (Mode == 1) {
    // In mode 1, an unchanged code and day would find the edited row itself, so this pair is
    // accepted without a query. Modes other than 0 and 1 report no duplicate.
    if (NouveauCode == AncienCode && std::floor(NouvelleDate) == std::floor(AncienneDate)) return false;
    return existe();
  }
  return false;
}

bool ColonneTVAPartagee(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT " + Colonne + ", TVA_CODE FROM TVA WHERE " + Colonne + " IS NOT NULL AND " + Colonne +
                         " <> \"\" AND " + Colonne + " <> \"ONI\" ORDER BY " + Colonne + ", TVA_CODE");
  std::string valeur, code;
  bool premier = true;
  // The sort puts equal values side by side with their codes in order, so comparing with the first
  // code of the group is enough. Rows (A, N1), (A, N1), (A, N2) return true at the third: repeats
  // under one code, such as several validity rows, do not count as sharing.
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string v = q->Fields()[0]->AsString();
    const std::string c = q->Fields()[1]->AsString();
    if (premier || v != valeur) {
      premier = false;
      valeur = v;
      code = c;
    } else if (c != code) {
      return true;
    }
  }
  return false;
}

bool CompteTVAPartage(int32_t Sens) {
  const std::string colonne = Sens == 1 ? "TVA_CPT_COLLECTEE" : "TVA_CPT_DEDUCTIBLE";
  const std::string condition = " WHERE " + colonne + " IS NOT NULL AND " + colonne + " <> \"ONI\" AND " + colonne + " <> \"\"";
  // Sharing shows as fewer distinct accounts than rows: three rows holding two different accounts
  // give 3 and 2, hence true. Unlike ColonneTVAPartagee, this also counts two rows of the same
  // code.
  const int32_t lignes = KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT " + colonne + " FROM TVA" + condition);
  const int32_t valeurs =
      KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT DISTINCT " + colonne + " FROM TVA" + condition);
  return lignes != valeurs;
}

// ---- Code tables ---------------------------------------------------------------------------------------------------

void ChargerTauxTVA(int32_t Sens, TListeCodeTVA& Liste) {
  // The list is numbered from 1 and blanked first, so the entries after the last code loaded stay
  // empty.
  for (int32_t i = 1; i <= TListeCodeTVA::Taille; ++i) Liste[i] = TCodeTauxTVA{};
  std::string sql = "SELECT DISTINCT TVA_CODE, TVA_TAUX FROM TVA WHERE TVA_CODE <> \"NON_AFFECTE\"";
  if (Sens == 1) sql += " AND TVA_CPT_COLLECTEE IS NOT NULL AND TVA_CPT_COLLECTEE <> \"\"";
  if (Sens == 2) sql += " AND TVA_CPT_DEDUCTIBLE IS NOT NULL AND TVA_CPT_DEDUCTIBLE <> \"\"";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql + " ORDER BY TVA_CODE, TVA_TAUX");
  int32_t n = 0;
  for (q->First(); !q->Eof() && n < TListeCodeTVA::Taille; q->Next()) {
    const std::string code = q->Fields()[0]->AsString();
    // Unused codes are skipped before n moves on, so they take no place in the list. The test runs
    // its own queries for each row read.
    if (!EstCodeTVAUtilise(code)) continue;
    Liste[++n] = TCodeTauxTVA{code, q->Fields()[1]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[1]->AsFloat())};
  }
}

void ChargerCodesTVAUtilises(TListeCodeTVA& Collectee, TListeCodeTVA& Deductible) {
  // The codes in use are collected first, so the walk of the TVA table below needs only a lookup
  // in this set.
  std::set<std::string> utilises;
  for (const char* table : {"COMPTE", "LIGNE_ECRITURE", "SAISIE_HT", "LIGNE_TVA_ENCAISSEMENT"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string("SELECT DISTINCT TVA_CODE FROM ") + table + " WHERE TVA_CODE IS NOT NULL AND TVA_CODE <> \"\"");
    for (q->First(); !q->Eof(); q->Next()) utilises.insert(q->Fields()[0]->AsString());
  }
  TParcoursTableTVA parcours("");
  TMemTable& t = parcours.Table();
  int32_t n = 0;
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string code = t.FieldByName("TVA_CODE").AsString();
    const std::string collecte = t.FieldByName("TVA_CPT_COLLECTEE").AsString();
    const std::string deductible = t.FieldByName("TVA_CPT_DEDUCTIBLE").AsString();
    if (code == "NON_AFFECTE" || utilises.count(code) == 0 || (collecte.empty() && deductible.empty())) continue;
    if (n == TListeCodeTVA::Taille) break;
    // Both lists share the number n, so one index means the same TVA row on either side. A side
    // without account is not written at that index and keeps what the caller's list held there.
    ++n;
    if (!collecte.empty()) Collectee[n] = TCodeTauxTVA{code, TauxLigne(t)};
    if (!deductible.empty()) Deductible[n] = TCodeTauxTVA{code, TauxLigne(t)};
  }
}

int32_t IndiceTauxTVA(const std::string& CodeTVA, const TListeCodeTVA& Liste, Currency Taux) {
  // The code and the rate must both match, since one code can stand in the list once per rate.
  // Valid results start at 1, and -1 means not found.
  for (int32_t i = 1; i <= TListeCodeTVA::Taille; ++i)
    if (Liste[i].Code == CodeTVA && Liste[i].Taux == Taux) return i;
  return -1;
}

bool EstTaux10Ou20(Currency Taux) { return Taux == Currency::DepuisEntier(10) || Taux == Currency::DepuisEntier(20); }

void RenommerCodeTVA(const std::string& AncienCode, const std::string& NouveauCode) {
  // Each table gets its own UPDATE; a further table that stores TVA_CODE has to join this list, or
  // its rows keep the old code.
  for (const char* table : {"TVA", "LIGNE_ECRITURE", "COMPTE", "DUS_TVA", "ENC_TVA", "DEC_TVA", "REGUL_TVA",
                            "LIGNE_TVA_ENCAISSEMENT", "LIGNE_TVA_DECAISSEMENT", "SAISIE_HT", "HISTO_LIGNE_ECRITURE"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("UPDATE ") + table + " SET TVA_CODE = " + LitteralTVA(NouveauCode) +
                                           " WHERE TVA_CODE = " + LitteralTVA(AncienCode));
  // Only open tables are refreshed. Refreshing TVA also makes the view of rows by code stale, so
  // later lookups see the new name.
  std::vector<TKELTable*> tables;
  for (TKELTable* t : {DataModuleBDDCompta().TableTVA(), DataModuleBDDCompta().TableCOMPTE()})
    if (t != nullptr && t->Active()) tables.push_back(t);
  KELBdd::RafraichirTables(tables);
}

std::string CommentaireParamTVA(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + Colonne + " FROM PARAM_TVA");
  q->First();
  if (q->Eof() || q->Fields()[0]->IsNull()) return std::string();
  // Trailing null characters are cut off before the text is converted and tested.
  std::string rtf = q->Fields()[0]->AsString();
  while (!rtf.empty() && rtf.back() == '\0') rtf.pop_back();
  // Emptiness is judged on the plain text, but the RTF itself is returned: a comment made of
  // formatting alone counts as empty.
  return Trim(RTFEnTexte(rtf)).empty() ? std::string() : rtf;
}

}  // namespace kel
