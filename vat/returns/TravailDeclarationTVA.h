// What the computation of one VAT return works on: its context (period, form, kind of taxable person, options,
// settings, the error list the user sees before the pages) and its working tables in the temporary database
// (DB_TEMP): the boxes of the pages (TMP_REGROUP), the ledger lines and adjustments classified by box
// (TMP_DETAIL_GEN_TVA), the bases by box and VAT code (TMP_SAISIE_HT), and the three lists of choices of the
// pages (TMP_REGIME_TVA, TMP_JOURS_TVA, TMP_MOIS_TVA). The tables are made anew for each return by statement;
// every value reaches them as an SQL literal. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TField;
class TKELDataBase;
class TMemTable;

// The return being computed, as the generation window describes it.
struct TContexteDeclarationTVA {
  int32_t Annee = 0;
  int32_t Mois = 0;
  // The form of the return (from the stored regime of a reopened return, else the dossier's).
  TTypeTVA TypeTVA = TTypeTVA::ttvaCA3;
  TTypeTVAAssujetti Assujetti = TTypeTVAAssujetti::ttaNonConcerne;
  // Return of a VAT group head (3310-CA3G).
  bool Groupe = false;
  // Nil return / paid-leave advance asked for.
  bool Neant = false;
  bool AcompteCP = false;
  // The return is computed anew (new or regenerated), not loaded.
  bool NouveauCERFA = true;
  int32_t CtCode = 0;
  // Credit carried forward from the previous return.
  Currency Report;
  // The VAT transfer settings of the dossier and of the firm.
  TEnregParamTVADossier ParamDossier;
  TEnregParamTVACommun ParamCabinet;
  // The return lines of the VAT assistant (the CA12 instalments are read there); null: read from the returns.
  TMemTable* LignesAssistant = nullptr;
  // The error and warning lines, each once.
  TStringList Erreurs;

  int32_t AssujettiEntier() const { return static_cast<int32_t>(Assujetti); }
  TDateTime DernierJourMois() const;
  // The start of the exercise that holds the last day of the month.
  TDateTime DebutExercice() const;
  void AjouterErreur(const std::string& Ligne);
};

// The temporary database the working tables live in.
TKELDataBase& BaseTempTVA();
// A text / date (0: NULL) / Boolean as a Jet literal.
std::string TexteSQLTVA(const std::string& Texte);
std::string DateSQLTVA(TDateTime Date);
std::string BooleenSQLTVA(bool Valeur);
// An amount as an SQL literal; a field's amount (0 for NULL) and day (0 for NULL).
std::string ReelSQLTVA(Currency Valeur);
Currency MontantChampTVA(const TField& F);
TDateTime DateChampTVA(const TField& F);
// The box codes of a ";"-separated list, trimmed, the empty ones left out.
std::vector<std::string> BoitesListeTVA(const std::string& Liste);

// ---- TMP_REGROUP: one row per box of the pages --------------------------------------------------------------------

struct TBoiteRegroup {
  std::string Ref;
  std::string Texte;
  Currency HT;
  Currency TVA;
};

class TRegroupTVA {
public:
  // Drops and makes the table, its key on REF.
  static void Creer();
  // The row of the box; false when the box has none.
  static bool Lire(const std::string& Ref, TBoiteRegroup& Boite);
  static bool Existe(const std::string& Ref);
  // The box's VAT / pre-tax amount / text; 0 or empty without a row.
  static Currency TVA(const std::string& Ref);
  static Currency HT(const std::string& Ref);
  static std::string Texte(const std::string& Ref);
  // Replaces the row's columns; a box without a row is left alone (nothing is created).
  static void Ecrire(const std::string& Ref, const std::string& Texte, Currency HT, Currency TVA);
  static void EcrireTexte(const std::string& Ref, const std::string& Texte);
  static void EcrireTVA(const std::string& Ref, Currency TVA);
  static void EcrireHT(const std::string& Ref, Currency HT);
  // Adds to the amounts of the row (no row: nothing).
  static void Cumuler(const std::string& Ref, Currency HT, Currency TVA);
  // Appends the box with 0 and 0 unless it has a row.
  static void AjouterSiAbsente(const std::string& Ref);
  // Every row, in key order.
  static std::vector<TBoiteRegroup> Toutes();
  // The table's columns and key made known to DB_TEMP's structure (in place of any other table of that name
  // declared before), so that the pages' tables open it on its key.
  static void DeclarerStructure();
};

// ---- TMP_SAISIE_HT: the bases by box, VAT code and rate box --------------------------------------------------------

struct TLigneSaisieHT {
  std::string Ref, RefRepart, CodeTVA;
  Currency MtCalc;
  bool Saisi = false;  // MT_SAISIE is not NULL
  Currency MtSaisie;
  Currency MtAnterieur, MtCompta, MtRegul;
  bool CalcNul = false;  // MT_CALC is NULL (a stored base read back without its computed amount)
  TDateTime DateTaux = 0;
  Currency Taux;
  // The amount that counts: the typed base when there is one, else the computed one.
  Currency Montant() const { return Saisi ? MtSaisie : MtCalc; }
};

class TSaisieHTTVA {
public:
  static void Creer();
  // The rows, in the order given ("" for the table's).
  static std::vector<TLigneSaisieHT> Lire(const std::string& Ordre = std::string());
  static void Ajouter(const TLigneSaisieHT& Ligne);
  // Replaces the row of the same box, code and rate box.
  static void Remplacer(const TLigneSaisieHT& Ligne);
  // Sets the typed base of the rows of a box and code (the per-box bases window).
  static void EcrireSaisie(const std::string& Ref, const std::string& CodeTVA, const std::string& RefRepart,
                           bool Saisi, Currency Montant);
};

// ---- The working tables of a return -------------------------------------------------------------------------------

// Makes TMP_REGROUP, TMP_DETAIL_GEN_TVA, TMP_SAISIE_HT and the three lists of choices, each dropped first.
void CreerTablesTravailDeclarationTVA();
// The 11 regime codes, the 10 due days and the 12 month names of the lists of choices.
const std::vector<std::string>& RegimesTVAListe();
const std::vector<std::string>& JoursEcheanceTVA();
const std::vector<std::string>& MoisFrancais();

// Whole units, halves away from zero.
Currency ArrondiUnites(Currency Montant);
// Montant x Taux / 100 rounded to the amount decimals of the dossier.
Currency TVAMonetaire(Currency Montant, Currency Taux);
// Montant x Taux / 100 in whole units.
Currency TVAUnites(Currency Montant, Currency Taux);

}  // namespace kel
