// The settings the revision features (VAT checks, current-account interest and the other year-end tools) keep
// in small one-row tables: each table exists in the dossier's revision database (DB_D_REVISION: the dossier's
// own value) and, with the same name and columns, in the firm's revision commons (DB_C_REVISION: the firm
// default). A dossier value that is not set means the firm value; writing a value equal to the firm value
// stores the not-set marker again, so that a later change of the firm default reaches every dossier that
// never diverged. Not-set markers: empty text, integer -1 (or empty), amount NULL (read as MontantNonRenseigne).
//
// Table and column names come from the calling code, never from a user; values reach SQL as literals. A
// firm dataset given with a filter gets its filter back off on every way out. Statement failures pass on as
// the data layer raises them. Main thread (the datasets and the open databases are the main thread's).
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;
class TKELTable;

// The amount that is not set: the largest Currency value (922337203685477.5807).
inline constexpr Currency MontantNonRenseigne = Currency::DepuisBrut(INT64_MAX);

// The optional restriction of the firm rows: those whose Boolean column Champ equals Valeur.
struct TFiltreCabinet {
  std::string ChampFiltre;
  bool ValeurFiltre = false;
  bool AvecFiltre = false;
};

// ---- Firm values: the first row of the firm table (under the filter); no row gives "", 0 or 0. A firm
// dataset, when given, is read on its current row instead of running a statement.
std::string LireValeurCabinetTexte(const std::string& Table, const std::string& Champ,
                                   TMemTable* DataSetCabinet = nullptr, const TFiltreCabinet& Filtre = {});
int32_t LireValeurCabinetEntier(const std::string& Table, const std::string& Champ,
                                TMemTable* DataSetCabinet = nullptr, const TFiltreCabinet& Filtre = {});
Currency LireValeurCabinetMontant(const std::string& Table, const std::string& Champ,
                                  TMemTable* DataSetCabinet = nullptr, const TFiltreCabinet& Filtre = {});

// ---- Dossier values, the firm value when not set. A dossier dataset, when given, is read on its current
// row (an empty dataset is not set).
std::string LireValeurDossierTexte(const std::string& Table, const std::string& Champ,
                                   TMemTable* DataSetDossier = nullptr, const TFiltreCabinet& Filtre = {},
                                   TMemTable* DataSetCabinet = nullptr);
int32_t LireValeurDossierEntier(const std::string& Table, const std::string& Champ,
                                TMemTable* DataSetDossier = nullptr, const TFiltreCabinet& Filtre = {},
                                TMemTable* DataSetCabinet = nullptr);
Currency LireValeurDossierMontant(const std::string& Table, const std::string& Champ,
                                  TMemTable* DataSetDossier = nullptr, const TFiltreCabinet& Filtre = {},
                                  TMemTable* DataSetCabinet = nullptr);
// The text value padded with "0" to the dossier's account length; a value not set anywhere stays empty.
std::string LireValeurDossierCompte(const std::string& Table, const std::string& Champ,
                                    TMemTable* DataSetDossier = nullptr, const TFiltreCabinet& Filtre = {},
                                    TMemTable* DataSetCabinet = nullptr);

// ---- Writes: the not-set marker when the value equals the firm value. With TableDossier its row is edited
// (a row appended when it is empty); without, every row of the dossier table is updated, or a row inserted
// when it has none.
void EcrireValeurDossierTexte(const std::string& Table, const std::string& Champ, const std::string& Valeur,
                              const TFiltreCabinet& Filtre = {}, TKELTable* TableDossier = nullptr,
                              TMemTable* DataSetCabinet = nullptr);
void EcrireValeurDossierEntier(const std::string& Table, const std::string& Champ, int32_t Valeur,
                               const TFiltreCabinet& Filtre = {}, TMemTable* DataSetCabinet = nullptr);
// MontantNonRenseigne resets the value too.
void EcrireValeurDossierMontant(const std::string& Table, const std::string& Champ, Currency Montant,
                                const TFiltreCabinet& Filtre = {}, TKELTable* TableDossier = nullptr,
                                TMemTable* DataSetCabinet = nullptr);
// The account code without its trailing "0" when the dossier's account length is known, then as a text; the
// firm's account is recognised the same way (its trailing zeros left aside) and gives the not-set marker.
void EcrireValeurDossierCompte(const std::string& Table, const std::string& Champ, const std::string& Valeur,
                               const TFiltreCabinet& Filtre = {}, TKELTable* TableDossier = nullptr,
                               TMemTable* DataSetCabinet = nullptr);

// The value of column "EC_V" + Colonne of the extra-accounting code for month Mois (-1: the revision month,
// 0 when the revision date is unset or the exercise end) in EXTRA_COMPTABLE of the open dossier;
// MontantNonRenseigne when the row or the value is missing. EGestion "Code extra-comptable non renseigné !"
// for an empty code.
Currency LireValeurExtraComptable(const std::string& Code, int32_t Colonne, int32_t Mois);

}  // namespace kel
