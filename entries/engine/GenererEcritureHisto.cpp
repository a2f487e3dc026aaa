// The history-entry generator (see GenererEcritureHisto.h): headers and lines of closed exercises written at
// once into the history tables, analytic splits inserted at once, side records queued like the direct
// generator's. Amounts are rounded to the dossier's decimals when they enter.
#include "entries/engine/GenererEcritureHisto.h"

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using outils_ecriture::AliasDossier;

using outils_ecriture::Jet;

// The date of a day of a period, the day brought down to the month's length.
TDateTime DatePeriodeControlee(int32_t Annee, int32_t Mois, int32_t Jour) {
  // Month and year are refused here because NbJoursMois and EncodeDate below need real ones. The
  // day is not refused, since the next lines bring it into range.
  if (Mois < 1 || Mois > 12 || Annee < 1) throw EGestion(Format("Date incorrecte (%.2d/%.2d/%.2d) !", Jour, Mois, Annee));
  const int32_t dernier = KELDateHeure::NbJoursMois(Mois, Annee);
  // With month 4, day 31 becomes 30, and with month 2 of 2023 it becomes 28. A day of 0 or less
  // becomes 1.
  return EncodeDate(Annee, Mois, Jour > dernier ? dernier : (Jour < 1 ? 1 : Jour));
}

// A value of a row given by field position (KELBdd::InsererRangee) read as the field's AsInteger, AsFloat and
// AsCurrency read it from a number column.
const Variant& ValeurRangee(TKELTable& Table, const TValeursChamps& Rangee, const char* Champ) {
  // The row holds its values in the order of the table's fields, so Rangee must come from this
  // same Table (RangeeNeuve). A row too short for the field's index makes at() throw instead of
  // reading past the end.
  return Rangee.at(static_cast<size_t>(Table.FieldByName(Champ).Index()));
}

// Integers are held as int64_t in the row and narrowed to 32 bits here. A value of another type,
// an empty one included, reads as 0.
int32_t EntierRangee(TKELTable& Table, const TValeursChamps& Rangee, const char* Champ) {
  const Variant& v = ValeurRangee(Table, Rangee, Champ);
  return v.Est<int64_t>() ? static_cast<int32_t>(v.Lire<int64_t>()) : 0;
}

// Accepts the three numeric types a row value may hold, because the type depends on how the column
// was filled. A value of none of them reads as 0, not as an error.
double ReelRangee(TKELTable& Table, const TValeursChamps& Rangee, const char* Champ) {
  const Variant& v = ValeurRangee(Table, Rangee, Champ);
  if (v.Est<double>()) return v.Lire<double>();
  if (v.Est<Currency>()) return v.Lire<Currency>().EnDouble();
  if (v.Est<int64_t>()) return static_cast<double>(v.Lire<int64_t>());
  return 0;
}

// Currency is tried first so that an exact amount is returned as it is. Only a value really held
// as a double goes through the floating-point conversion.
Currency MonnaieRangee(TKELTable& Table, const TValeursChamps& Rangee, const char* Champ) {
  const Variant& v = ValeurRangee(Table, Rangee, Champ);
  if (v.Est<Currency>()) return v.Lire<Currency>();
  if (v.Est<double>()) return Currency::DepuisDouble(v.Lire<double>());
  if (v.Est<int64_t>()) return Currency::DepuisEntier(v.Lire<int64_t>());
  return Currency();
}

}  // namespace

// Gives an amount of the entry in the dossier's currency. When the two currencies are the same, or
// the amount is zero, it comes back unchanged, and neither the rate nor the date is looked at.
// Only a real conversion builds the date, so only then can a bad month or year throw from here.
Currency PivotLigneHisto(char MonnaieEcriture, int32_t Annee, int32_t Mois, int32_t Jour, double Taux,
                         Currency Montant) {
  // The dossier's currency is the target, and is passed first to ConvertirDevise, before the
  // currency the amount is in.
  const char monnaie = MonnaieDossier();
  if (MonnaieEcriture == monnaie || Montant == Currency()) return Montant;
  return ConvertirDevise(monnaie, MonnaieEcriture, Taux, Montant, DatePeriodeControlee(Annee, Mois, Jour));
}

// Builds the four amounts of a line: debit and credit rounded first, then their pivot values
// worked out from the rounded figures, so that the stored pivot matches the stored original
// amount. An entry in the dossier's currency gets pivots equal to the originals, and its Taux
// keeps the struct's default whatever rate was passed.
TMontantsLigneHisto MontantsLigneHisto(char MonnaieEcriture, int32_t Annee, int32_t Mois, int32_t Jour, double Taux,
                                       Currency Debit, Currency Credit) {
  TMontantsLigneHisto m;
  m.Debit = KELFormater::ArrondiMonnetaire(Debit);
  m.Credit = KELFormater::ArrondiMonnetaire(Credit);
  m.DebitPivot = m.Debit;
  m.CreditPivot = m.Credit;
  if (MonnaieEcriture != MonnaieDossier()) {
    m.Taux = Taux;
    // The date is checked even for zero amounts, as the line's own date.
    DatePeriodeControlee(Annee, Mois, Jour);
    // Each side is converted on its own, so a line with only a debit keeps a credit pivot of
    // exactly zero.
    m.DebitPivot = PivotLigneHisto(MonnaieEcriture, Annee, Mois, Jour, Taux, m.Debit);
    m.CreditPivot = PivotLigneHisto(MonnaieEcriture, Annee, Mois, Jour, Taux, m.Credit);
  }
  return m;
}

// Form without a row: the default TSortieRangee makes the values go to the table's current record.
// The caller must have added that record before and must post it after, as InitEcriture does in
// its second path.
void RenseignerEnteteHisto(TMemTable& Table, int32_t EcrAnnee, uint8_t EcrMois, char EcrMon, const std::string& JnlCode,
                           const std::string& EcrRef, const std::string& EcrGed, TStatutEcriture EcrStatut,
                           int32_t EcrTypFacture) {
  RenseignerEnteteHisto(Table, TSortieRangee(), EcrAnnee, EcrMois, EcrMon, JnlCode, EcrRef, EcrGed, EcrStatut,
                        EcrTypFacture);
}

// Fills the header's columns, either in a detached row or in the table's record, depending on
// Sortie. HE_CODE is not among them: the caller reads it back once the row is stored.
void RenseignerEnteteHisto(TMemTable& Table, const TSortieRangee& Sortie, int32_t EcrAnnee, uint8_t EcrMois,
                           char EcrMon, const std::string& JnlCode, const std::string& EcrRef,
                           const std::string& EcrGed, TStatutEcriture EcrStatut, int32_t EcrTypFacture) {
  // Row after row the same columns: their fields are found by name once per list of fields.
  enum : size_t { Annee, Mois, Mon, Jnl, Ref, Ged, Statut, TypeFact };
  // The names must stay in the order of the enum above, as the enum values index the list of
  // fields returned. A column added to one must be added at the same place in the other. Being
  // thread_local, the cache of fields is not shared between threads.
  thread_local TChampsNommes noms(
      {"HE_ANNEE", "HE_MOIS", "HE_MON", "JNL_CODE", "HE_REF", "HE_GED", "HE_STATUT", "HE_TYPE_FACT"});
  const std::vector<TField*>& c = noms.Champs(Table.Fields());
  Sortie.Entier(*c[Annee], EcrAnnee);
  Sortie.Entier(*c[Mois], EcrMois);
  // A null currency character is stored as an empty text, not as a one-character string holding a
  // zero byte. AjouterAnalytique reads an empty currency as the dossier's own.
  Sortie.Texte(*c[Mon], EcrMon == '\0' ? std::string() : std::string(1, EcrMon));
  Sortie.Texte(*c[Jnl], JnlCode);
  Sortie.Texte(*c[Ref], EcrRef);
  Sortie.Texte(*c[Ged], EcrGed);
  // The status is stored as the enum's numeric value, so renumbering TStatutEcriture would change
  // the meaning of rows already written.
  Sortie.Entier(*c[Statut], static_cast<int32_t>(EcrStatut));
  Sortie.Entier(*c[TypeFact], EcrTypFacture);
}

// Same arrangement as for the header: with a default TSortieRangee the values go to the table's
// current record, which must already be added.
void RenseignerLigneHisto(TMemTable& Table, int32_t HeCode, int32_t Ordre, const TLigneHisto& Ligne,
                          const TMontantsLigneHisto& Montants) {
  RenseignerLigneHisto(Table, TSortieRangee(), HeCode, Ordre, Ligne, Montants);
}

// Fills a line's columns from two sources: the descriptive values come from Ligne, while the
// amounts, pivots and rate come from Montants, which MontantsLigneHisto has rounded and converted.
// HLE_CODE is not set here, and EcrireLigneHisto reads it back after the insertion.
void RenseignerLigneHisto(TMemTable& Table, const TSortieRangee& Sortie, int32_t HeCode, int32_t Ordre,
                          const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants) {
  // These positions index the list of names below and must follow its order exactly. Ordre_
  // carries an underscore because Ordre is already a parameter of the function.
  enum : size_t {
    He, Jour, Ordre_, Piece, Lib, DebOrg, CreOrg, Let, LetP1, LetPartiel, Rapp, Qte, Un, Cpt, Tva, Ged, Libre1,
    Libre2, Facture, Qte2, Un2, Taux, DebPiv, CrePiv, DateTva, DateLet
  };
  thread_local TChampsNommes noms({"HE_CODE",         "HLE_JOUR",        "HLE_ORDRE",       "HLE_PIECE",
                                   "HLE_LIB",         "HLE_DEB_ORG",     "HLE_CRE_ORG",     "HLE_LET",
                                   "HLE_LETP1",       "HLE_LET_PARTIEL", "HLE_RAPP",        "HLE_QTE",
                                   "UN_CODE",         "CPT_CODE",        "TVA_CODE",        "HLE_GED",
                                   "HLE_CHAMP_LIBRE1", "HLE_CHAMP_LIBRE2", "HLE_FACTURE",    "HLE_QTE2",
                                   "UN_CODE2",        "HLE_TAUX",        "HLE_DEB_PIV",     "HLE_CRE_PIV",
                                   "HLE_DATE_TVA",    "HLE_DATE_LET"});
  const std::vector<TField*>& c = noms.Champs(Table.Fields());
  const TSortieRangee& s = Sortie;
  s.Entier(*c[He], HeCode);
  s.Entier(*c[Jour], Ligne.Jour);
  s.Entier(*c[Ordre_], Ordre);
  s.Texte(*c[Piece], Ligne.Piece);
  s.Texte(*c[Lib], Ligne.Lib);
  s.Monnaie(*c[DebOrg], Montants.Debit);
  s.Monnaie(*c[CreOrg], Montants.Credit);
  s.Texte(*c[Let], Ligne.Let);
  s.Booleen(*c[LetP1], Ligne.LetP1);
  s.Booleen(*c[LetPartiel], Ligne.LetPartiel);
  s.Date(*c[Rapp], Ligne.Rapp);
  s.Monnaie(*c[Qte], Ligne.Qte);
  s.Texte(*c[Un], Ligne.UnCode);
  s.Texte(*c[Cpt], Ligne.CptCode);
  s.Texte(*c[Tva], Ligne.TvaCode);
  s.Texte(*c[Ged], Ligne.Ged);
  s.Texte(*c[Libre1], Ligne.ChampLibre1);
  s.Texte(*c[Libre2], Ligne.ChampLibre2);
  s.Texte(*c[Facture], Ligne.Facture);
  s.Monnaie(*c[Qte2], Ligne.Qte2);
  s.Texte(*c[Un2], Ligne.UnCode2);
  // The rate is taken from Montants so that it agrees with the pivots written next to it.
  s.Reel(*c[Taux], Montants.Taux);
  s.Monnaie(*c[DebPiv], Montants.DebitPivot);
  s.Monnaie(*c[CrePiv], Montants.CreditPivot);
  s.Date(*c[DateTva], Ligne.DateTva);
  s.Date(*c[DateLet], Ligne.DateLet);
}

TGenererEcritureHisto::TGenererEcritureHisto() = default;

// The lines table is released before the header table, whatever order the members are declared in;
// LibererTables keeps the same order.
TGenererEcritureHisto::~TGenererEcritureHisto() {
  TableHISTO_LIGNE_ECRITURE.reset();
  TableHISTO_ECRITURE.reset();
}

// The table is created at first use and kept until LibererTables. FTablesEnRecherche is read only
// at that moment, so changing it later has no effect on a table already created.
TKELTable& TGenererEcritureHisto::TableHE() {
  if (!TableHISTO_ECRITURE)
    TableHISTO_ECRITURE = KELBdd::CreerTable(AliasDossier, "HISTO_ECRITURE", "PrimaryKey", true,
                                             FTablesEnRecherche ? mcRecherche : mcPartiel);
  return *TableHISTO_ECRITURE;
}

TKELTable& TGenererEcritureHisto::TableHLE() {
  if (!TableHISTO_LIGNE_ECRITURE) {
    TableHISTO_LIGNE_ECRITURE = KELBdd::CreerTable(AliasDossier, "HISTO_LIGNE_ECRITURE", "PrimaryKey", true,
                                                   FTablesEnRecherche ? mcRecherche : mcPartiel);
    // Applies a choice made by SetEnableIndexesTableHLE before the table existed.
    if (!FEnableIndexesTableHLE) TableHISTO_LIGNE_ECRITURE->DisableIndexes();
  }
  return *TableHISTO_LIGNE_ECRITURE;
}

// Lets go of both tables; the next call to TableHE or TableHLE creates them again. The flag is
// cleared too, so that ObtenirSoldePivot returns zero afterwards instead of the balance of a line
// written before the release.
void TGenererEcritureHisto::LibererTables() {
  FDerniereLigneHorsTable = false;
  TableHISTO_LIGNE_ECRITURE.reset();
  TableHISTO_ECRITURE.reset();
}

// The choice is always remembered, but it acts at once only on an active table. Otherwise TableHLE
// takes it into account when it creates the table.
void TGenererEcritureHisto::SetEnableIndexesTableHLE(bool Valeur) {
  FEnableIndexesTableHLE = Valeur;
  if (!TableHISTO_LIGNE_ECRITURE || !TableHISTO_LIGNE_ECRITURE->Active()) return;
  if (Valeur) {
    TableHISTO_LIGNE_ECRITURE->EnableIndexes();
    // Rows may have been added while the indexes were off, so enabling them is followed by an
    // update that takes those rows in.
    TableHISTO_LIGNE_ECRITURE->UpdateIndexes();
  } else {
    TableHISTO_LIGNE_ECRITURE->DisableIndexes();
  }
}

// Opens an entry: starts the transaction, stores the header, then sets FEcriture, from which the
// following lines take their header code. It must therefore come before EcrireLigneHisto. The only
// result is eeOk; a failure shows as an exception. EcrExt and EcrEic are accepted but not used.
TErreurEcriture TGenererEcritureHisto::InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                    const std::string& JnlCode, bool /*EcrExt*/,
                                                    const std::string& EcrRef, const std::string& EcrGed,
                                                    TStatutEcriture EcrStatut, int32_t EcrTypFacture,
                                                    int32_t /*EcrEic*/) {
  TKELTable& he = TableHE();
  // The entry's header and lines stand or fall together in the store (one transaction, committed by Valider
  // or by the next entry).
  OuvrirTransactionEcriture(false);
  // The header's values set by position into a new row that goes to the store without the header table,
  // where the table allows it; otherwise the table's row is added and posted.
  TValeursChamps rangee = he.RangeeNeuve();
  RenseignerEnteteHisto(he, TSortieRangee(rangee), EcrAnnee, EcrMois, EcrMon, JnlCode, EcrRef, EcrGed, EcrStatut,
                        EcrTypFacture);
  // Header information prepared beforehand goes into the same row, so that a single insertion
  // stores everything.
  if (FInfosEntetePretes) EcrireInfosEnteteChamps(he, "HE_", FInfosEntete, TSortieRangee(rangee));
  int32_t heCode = 0;
  // A false result means that the row was not stored this way, and the header is then written
  // through the table. The prepared information is marked as used only on success, because the
  // other path still has to write it with EcrireInfosEntete.
  if (KELBdd::InsererRangee(he, rangee)) {
    FInfosEntetePretes = false;
    // The code is read from the row itself, which holds it once the insertion has succeeded.
    heCode = EntierRangee(he, rangee, "HE_CODE");
  } else {
    // The record has to be added before it is filled, and HE_CODE is read only after it is posted.
    KELBdd::AjouterEnreg(he);
    RenseignerEnteteHisto(he, EcrAnnee, EcrMois, EcrMon, JnlCode, EcrRef, EcrGed, EcrStatut, EcrTypFacture);
    EcrireInfosEntete(he, "HE_");
    KELBdd::ValiderOuAnnulerEnreg(he);
    heCode = he.FieldByName("HE_CODE").AsInteger();
  }

  // From here FEcriture.ECR_CODE is the new header's code, which EcrireLigneHisto writes as
  // HE_CODE of each line.
  DebuterEcritureHisto(FEcriture, heCode, EcrAnnee, EcrMois, EcrMon, EcrStatut, EcrTypFacture);
  return eeOk;
}

// Writes one line under the current header, with CptLigne as its order number. The counter is only
// read here, so moving it on is left to the caller. What is needed later about the line is kept in
// the FDer fields, for AjouterAnalytique and ObtenirSoldePivot.
void TGenererEcritureHisto::EcrireLigneHisto(const TLigneHisto& Ligne, const TMontantsLigneHisto& Montants) {
  TKELTable& hle = TableHLE();
  // The line's values set by position into a new row.
  TValeursChamps rangee = hle.RangeeNeuve();
  RenseignerLigneHisto(hle, TSortieRangee(rangee), FEcriture.ECR_CODE, CptLigne, Ligne, Montants);
  if (KELBdd::InsererRangee(hle, rangee)) {
    // The values are taken back from the stored row, not from Ligne, as the table has no current
    // record for this line. Both pivots are kept for the same reason: ObtenirSoldePivot could not
    // find them in the table.
    FDerHleCode = EntierRangee(hle, rangee, "HLE_CODE");
    FDerHleJour = EntierRangee(hle, rangee, "HLE_JOUR");
    FDerHleTaux = ReelRangee(hle, rangee, "HLE_TAUX");
    FDerDebPiv = MonnaieRangee(hle, rangee, "HLE_DEB_PIV");
    FDerCrePiv = MonnaieRangee(hle, rangee, "HLE_CRE_PIV");
    FDerniereLigneHorsTable = true;
  } else {
    KELBdd::AjouterEnreg(hle);
    RenseignerLigneHisto(hle, FEcriture.ECR_CODE, CptLigne, Ligne, Montants);
    KELBdd::ValiderOuAnnulerEnreg(hle);
    // Here the posted record stays in the table, so the pivots are not copied. The false flag
    // below sends ObtenirSoldePivot to read them there.
    FDerHleCode = hle.FieldByName("HLE_CODE").AsInteger();
    FDerHleJour = hle.FieldByName("HLE_JOUR").AsInteger();
    FDerHleTaux = hle.FieldByName("HLE_TAUX").AsFloat();
    FDerniereLigneHorsTable = false;
  }
}

// Inserts one analytic split for the line whose HLE_CODE is NumLgn, or for the latest line when
// NumLgn is 0. The split's pivot is worked out with the currency, date and rate of that line,
// which come from memory or from a query. SecLib and ModeRapide are not used.
void TGenererEcritureHisto::AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                                              const std::string& AnaN3, const std::string& /*SecLib*/,
                                              Currency AnaDebOrg, Currency AnaCreOrg, bool /*ModeRapide*/,
                                              Currency AnaQte, Currency AnaQte2) {
  int32_t hleCode = NumLgn;
  // The latest line is the one with the highest HLE_CODE in the whole table, not just within the
  // current entry.
  if (hleCode == 0) {
    std::unique_ptr<TKELQuery> max =
        KELBdd::CreerRequete(AliasDossier, "SELECT MAX(HLE_CODE) AS LE_MAX FROM HISTO_LIGNE_ECRITURE");
    hleCode = max->FieldByName("LE_MAX").AsInteger();
  }
  std::string monnaie;
  int32_t annee = 0, mois = 0, jour = 0;
  double taux = 1;
  // The second test keeps a code of 0 from matching the initial state, where no line has been
  // written yet.
  if (hleCode == FDerHleCode && FDerHleCode != 0) {
    // The line just written, as its rows hold it: nothing to read back.
    monnaie = FEcriture.ECR_MON == 0 ? std::string() : std::string(1, FEcriture.ECR_MON);
    annee = FEcriture.ECR_ANNEE;
    mois = FEcriture.ECR_MOIS;
    jour = FDerHleJour;
    taux = FDerHleTaux;
  } else {
    std::unique_ptr<TKELQuery> ligne = KELBdd::CreerRequete(
        AliasDossier,
        Format("SELECT HE_ANNEE, HE_MOIS, HE_MON, HLE_JOUR, HLE_TAUX FROM HISTO_LIGNE_ECRITURE INNER JOIN "
               "HISTO_ECRITURE ON (HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE) WHERE (HLE_CODE = %d)",
               hleCode));
    // Without its line a split has no currency, date or rate to convert with, so nothing is
    // inserted.
    if (ligne->IsEmpty()) throw EGestion(Format("Ligne d'écriture \"%d\" non trouvée !", hleCode));
    monnaie = ligne->FieldByName("HE_MON").AsString();
    annee = ligne->FieldByName("HE_ANNEE").AsInteger();
    mois = ligne->FieldByName("HE_MOIS").AsInteger();
    jour = ligne->FieldByName("HLE_JOUR").AsInteger();
    taux = ligne->FieldByName("HLE_TAUX").AsFloat();
  }

  // A split has one side only, and a non-zero debit wins. A debit of 120 with a credit of 30
  // stores 120 as debit and drops the 30; a debit of 0 with a credit of 50 stores 50 as credit;
  // two zeros store a zero credit.
  const bool debit = AnaDebOrg != Currency();
  const Currency montant = KELFormater::ArrondiMonnetaire(debit ? AnaDebOrg : AnaCreOrg);
  // An empty currency counts as the dossier's, so the pivot then equals the amount.
  const Currency pivot =
      PivotLigneHisto(monnaie.empty() ? MonnaieDossier() : monnaie[0], annee, mois, jour, taux, montant);
  // The row's values bound to the statement the store keeps for the run (an import writes thousands).
  static const std::vector<const char*> ColonnesDebit = {"HANA_N1",     "HANA_N2",  "HANA_N3",  "HANA_DEB_ORG",
                                                         "HANA_DEB_PIV", "HLE_CODE", "HANA_QTE", "HANA_QTE2"};
  // Differs from the debit list only in its fourth and fifth columns, so the single list of values
  // below fits both. The order of names and values must be changed together.
  static const std::vector<const char*> ColonnesCredit = {"HANA_N1",     "HANA_N2",  "HANA_N3",  "HANA_CRE_ORG",
                                                          "HANA_CRE_PIV", "HLE_CODE", "HANA_QTE", "HANA_QTE2"};
  KELBdd::InsererValeurs(AliasDossier, "HISTO_ANALYTIQUE", debit ? ColonnesDebit : ColonnesCredit,
                         {KELBdd::ValeurTexte(AnaN1), KELBdd::ValeurTexte(AnaN2), KELBdd::ValeurTexte(AnaN3),
                          KELBdd::ValeurMonnaie(montant), KELBdd::ValeurMonnaie(pivot), KELBdd::ValeurEntier(hleCode),
                          KELBdd::ValeurMonnaie(AnaQte), KELBdd::ValeurMonnaie(AnaQte2)},
                         false);
}

// Queues the statement that completes a header already stored, CodeECR being its HE_CODE. Nothing
// is executed here. The arguments follow the order of the columns in the text, so the current
// collaborator and the day's date end up in HE_COL_ORG and HE_DATE_ORG.
void TGenererEcritureHisto::AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa,
                                                 uint16_t JVa, uint16_t ASa, uint16_t MSa, uint16_t JSa,
                                                 uint16_t AnneeDuJour, uint16_t MoisDuJour, uint16_t JourDuJour,
                                                 const std::string& CollVal, const std::string& CollSai,
                                                 const std::string& CodeCollaborateurEnCours) {
  ListeUpdateInfosEcriture.push_back(
      Format("UPDATE HISTO_ECRITURE SET HE_COL_VAL = %s, HE_COL_SAI = %s, HE_NUM_FEC = %d, HE_DATE_VAL = %s, "
             "HE_DATE_SAI = %s, HE_COL_ORG = %s, HE_DATE_ORG = %s WHERE (HE_CODE = %d)",
             Jet().Texte(CollVal), Jet().Texte(CollSai), NFec, DatePartiesSQL(AVa, MVa, JVa),
             DatePartiesSQL(ASa, MSa, JSa), Jet().Texte(CodeCollaborateurEnCours),
             DatePartiesSQL(AnneeDuJour, MoisDuJour, JourDuJour), CodeECR));
}

// Ends the transaction opened by InitEcriture. The result is always eeOk, so a failure can reach
// the caller only as an exception.
TErreurEcriture TGenererEcritureHisto::Valider(bool /*MajAutoCollaborateur*/) {
  TerminerTransactionEcriture();
  return eeOk;
}

// Gives debit minus credit, in pivot, of the last line written, not of the whole entry. A line
// with a credit of 250 gives -250. The figures come from the FDer fields when the line was
// inserted without the table, otherwise from the table's current record.
Currency TGenererEcritureHisto::ObtenirSoldePivot() {
  if (FDerniereLigneHorsTable) return FDerDebPiv - FDerCrePiv;
  // The member is tested directly because calling TableHLE would create the table just to find it
  // empty.
  if (!TableHISTO_LIGNE_ECRITURE || !TableHISTO_LIGNE_ECRITURE->Active() || TableHISTO_LIGNE_ECRITURE->IsEmpty())
    return Currency();
  return TableHISTO_LIGNE_ECRITURE->FieldByName("HLE_DEB_PIV").AsCurrency() -
         TableHISTO_LIGNE_ECRITURE->FieldByName("HLE_CRE_PIV").AsCurrency();
}

// ---- Side records: the same queues, on the history columns -------------------------------------------------

void TGenererEcritureHisto::AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  // The main queue finds the header by HE_CODE. With SynchroIVolte a second statement goes to a
  // separate queue and finds it by HE_CODE_MDB, with the same Code value.
  MettreEnFileMiseAJour(ListeUpdateUrl, "HISTO_ECRITURE", "HE_URL", "HE_CODE", CodeURL, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateURLMySQL, "HISTO_ECRITURE", "HE_URL", "HE_CODE_MDB", CodeURL, Code, true);
}

// Same double queue as for the header, on the line's table: Code is matched with HLE_CODE, then
// with HLE_CODE_MDB.
void TGenererEcritureHisto::AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) {
  MettreEnFileMiseAJour(ListeUpdateUrl, "HISTO_LIGNE_ECRITURE", "HLE_URL", "HLE_CODE", CodeURL, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateURLMySQL, "HISTO_LIGNE_ECRITURE", "HLE_URL", "HLE_CODE_MDB", CodeURL, Code,
                          true);
}

// Notes have a single queue and no synchronised copy, hence no SynchroIVolte parameter.
void TGenererEcritureHisto::AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) {
  MettreEnFileMiseAJour(ListeUpdateNote, "HISTO_ECRITURE", "HE_NOTE", "HE_CODE", CodeNote, Code, false);
}

// Shares ListeUpdateNote with the header notes; the table and key named in each call tell them
// apart.
void TGenererEcritureHisto::AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) {
  MettreEnFileMiseAJour(ListeUpdateNote, "HISTO_LIGNE_ECRITURE", "HLE_NOTE", "HLE_CODE", CodeNote, Code, false);
}

// Replaces the HE_GED value that InitEcriture may already have stored, so Code must be that of an
// existing header.
void TGenererEcritureHisto::AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  MettreEnFileMiseAJour(ListeUpdateGED, "HISTO_ECRITURE", "HE_GED", "HE_CODE", CodeGED, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateGEDMySQL, "HISTO_ECRITURE", "HE_GED", "HE_CODE_MDB", CodeGED, Code, true);
}

void TGenererEcritureHisto::AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) {
  MettreEnFileMiseAJour(ListeUpdateGED, "HISTO_LIGNE_ECRITURE", "HLE_GED", "HLE_CODE", CodeGED, Code, false);
  if (SynchroIVolte)
    MettreEnFileMiseAJour(ListeUpdateGEDMySQL, "HISTO_LIGNE_ECRITURE", "HLE_GED", "HLE_CODE_MDB", CodeGED, Code,
                          true);
}

}  // namespace kel
