// The records that carry an accounting entry between the callers and the entry generators, the result code of
// every check and store, the lists of due dates, analytic splits and payment approvals under a line, and the
// journal block date both generators read once per entry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "accounting/Lettrage.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class IListeEcheances;
class IListeAnalytique;
class IListeBAPs;
class TCacheEcriture;

// Origin of an entry (ECR_STATUT), ordinals 0 to 10 stored as an integer; 8 and 9 have no meaning of their
// own and are stored and read like the others.
enum class TStatutEcriture : uint8_t {
  tseSaisie = 0,
  tseImport = 1,
  tseJAFO = 2,
  tseReleve = 3,
  tseQuib = 4,
  tseIPraxova = 5,
  tsePaniere = 6,
  tseRobot = 7,
  tseNonUtilise8 = 8,
  tseNonUtilise9 = 9,
  tseAPI = 10,
};
// A stored value outside 0..10 reads as 0.
TStatutEcriture StatutEcritureDepuisEntier(int64_t Valeur);

// The entry header (table ECRITURE).
struct TEcriture {
  int32_t ECR_CODE = 0;
  uint16_t ECR_ANNEE = 0;
  uint8_t ECR_MOIS = 0;
  char ECR_MON = '\0';
  bool ECR_EXT = false;
  std::string ECR_REF;
  std::string JNL_CODE;
  std::string ECR_GED;
  TDateTime ECR_DATE_IMPORT = 0;
  TDateTime ECR_IVOLTA = 0;
  int32_t ECR_CODE_MYSQL = 0;
  TStatutEcriture ECR_STATUT = TStatutEcriture::tseSaisie;
  int32_t ECR_EIC = 0;
  int32_t ECR_TYPE_FACT = 0;
};

// One line (table LIGNE_ECRITURE).
struct TLigneEcriture {
  int32_t LE_CODE = -1;
  uint8_t LE_JOUR = 0;
  std::string LE_PIECE;
  std::string LE_FACTURE;
  std::string LE_LIB;
  std::string LE_LET;
  bool LE_LETP1 = false;
  bool LE_LET_PARTIEL = false;
  TDateTime LE_ANC = 0;
  TDateTime LE_RAPP = 0;
  Currency LE_DEB_ORG;
  Currency LE_CRE_ORG;
  int32_t LE_VAL_ECR = 0;
  int32_t LE_FOLIO = 0;
  int32_t LE_BQE_DOSSIER = 0;
  int32_t LE_BQE_TIERS = 0;
  char LE_REGL = '\0';
  int32_t LE_ORDRE = 0;
  Currency LE_QTE;
  std::string LE_CPT_TRF;
  std::string CPT_CODE;
  std::string TVA_CODE;
  std::shared_ptr<IListeEcheances> ListeEcheances;
  std::shared_ptr<IListeAnalytique> ListeAnalytique;
  std::shared_ptr<IListeBAPs> BAPs;
  std::string LE_GED;
  TDateTime LE_DATE_TVA = 0;
  std::string UN_CODE;
  double LE_TAUX = 1.0;
  bool LE_CONV = false;
  std::string LE_NOTE;
  std::string LE_CHAMP_LIBRE1;
  std::string LE_CHAMP_LIBRE2;
  TDateTime LE_DATE_LET = 0;
  Currency LE_QTE2;
  std::string UN_CODE2;
  std::string LE_INFOS_EIC;
  int32_t Origine_Ana_LE_CODE = -1;
};

// One due date of a line (table ECHEANCE).
struct TEcheance {
  int32_t LE_CODE = 0;
  int32_t ECH_CODE = 0;
  TDateTime ECH_DATE = 0;
  Currency ECH_MONTANT;
  int32_t ECH_VAL_ECR = 0;
  int32_t ECH_BQE_DOSSIER = 0;
  int32_t ECH_BQE_TIERS = 0;
  char ECH_REGL = '\0';
  std::shared_ptr<IListeBAPs> BAPs;
};

// One analytic split of a line (table ANALYTIQUE); ANA_DEB and ANA_CRE are stored in ANA_DEB_ORG/ANA_CRE_ORG.
struct TAnalytique {
  int32_t LE_CODE = 0;
  int32_t ANA_CODE = 0;
  std::string ANA_N1;
  std::string ANA_N2;
  std::string ANA_N3;
  Currency ANA_DEB;
  Currency ANA_CRE;
  Currency ANA_DEB_PIV;
  Currency ANA_CRE_PIV;
  Currency ANA_QTE;
  Currency ANA_QTE2;
};

// One payment approval (table BAP_BAE), on a due date (ECH_CODE > 0) or on a line.
struct TBAP {
  std::string BAP_VALIDATEUR;
  TDateTime BAP_DATE_VALIDATION = 0;
  bool BAP_AUTOMATIQUE = false;
  int32_t ECH_CODE = 0;
  int32_t LE_CODE = 0;
};

// One VAT split of a line for VAT on receipts (LIGNE_TVA_ENCAISSEMENT) or payments (LIGNE_TVA_DECAISSEMENT).
struct TRepartitionTVA {
  int32_t LE_CODE = 0;
  std::string OPERATION;
  std::string TVA_CODE;
  Currency MT;
  TDateTime DATE_TAUX = 0;
  std::string OPERATION_IC;
  TTypeTVAEncaissDecaiss TypeRepartition = TTypeTVAEncaissDecaiss::tedEncaissement;
};

// One lettering to apply when the entry is stored.
struct TLigneLettrage {
  int32_t ECR_CODE = 0;
  std::string CPT_CODE;
  std::shared_ptr<TDictionnaireLeCodeDateLet> ListeLeCode;
  bool LET_PARTIEL = false;
  std::string LET_CODE;
};

// One e-invoicing platform status of an entry (table STATUT_PA).
struct TLigneStatutPA {
  int32_t ECR_CODE = 0;
  int32_t SP_DAA_ID = 0;
  std::string SP_DOC_PIC;
  TDateTime SP_DATE = 0;
  int32_t SP_STATUT = 0;
  bool EstHisto = false;
};

// A statement for the web copy of the dossier.
struct TEcritureIVolte {
  TEcritureIVolte(int32_t EcrCode, std::string Req) : ECR_CODE(EcrCode), Requete(std::move(Req)) {}
  int32_t ECR_CODE = 0;
  std::string Requete;
};
struct TLigneEcritureIVolte {
  TLigneEcritureIVolte(int32_t EcrCode, std::string Req) : ECR_CODE(EcrCode), Requete(std::move(Req)) {}
  int32_t ECR_CODE = 0;
  std::string Requete;
};

// The conversion-gap line of a foreign-currency entry, and the same line noted while an entry is loaded.
struct TLigneEcartConv {
  // 0 when the entry has none; the synchronised generator's line carries a temporary (negative) code.
  int32_t LE_CODE = 0;
  int32_t LE_ORDRE = 0;
  uint8_t LE_JOUR = 0;
  std::string CPT_CODE;
  std::string LE_LIB;
  Currency LE_DEB_PIV;
  Currency LE_CRE_PIV;
};
struct TSvgEcartConv {
  std::string CPT_CODE;
  Currency LE_DEB_PIV;
  Currency LE_CRE_PIV;
  uint16_t ECR_ANNEE = 0;
  uint8_t ECR_MOIS = 0;
  uint8_t LE_JOUR = 0;
};

// TErreurEcriture, the result of the checks and stores of an entry, is the foundation's (foundation/KELCodes.h),
// which also gives the plain message of each code.


// The error method: may show the code, ask, log it, or set it to eeOk to accept the entry anyway.
using TMethodeErreurEcriture = std::function<void(TErreurEcriture& ErreurEcriture)>;
// Called once per line row read while an entry is loaded.
using TSurChargerEcriture = std::function<void(int32_t LeCode)>;
// The before-store events; the sender is the generator.
using TNotifyEvent = std::function<void(void* Sender)>;

// What the lists of a line's children (its due dates, its analytic splits) answer alike: their count, the line
// they belong to (LeCode) and the interchange-export mode, in which writing operations store nothing.
class IListeEnfantsLigne {
public:
  virtual ~IListeEnfantsLigne() = default;
  virtual void Clear() = 0;
  virtual void SetCount(int32_t Valeur) = 0;
  virtual int32_t GetCount() const = 0;
  virtual void SetLeCode(int32_t Valeur) = 0;
  virtual int32_t GetLeCode() const = 0;
  virtual void SetExportIN(bool Valeur) = 0;
  virtual bool GetExportIN() const = 0;
  virtual void ToutSupprimer() = 0;
};

// The due dates of a line. Writing operations store at once unless the list is in interchange-export mode.
class IListeEcheances : public IListeEnfantsLigne {
public:
  virtual void EEcheances(int32_t Idx, const TEcheance& Value) = 0;
  virtual TEcheance LEcheances(int32_t Idx) const = 0;
  virtual void AjouterEnregCache(const TEcheance& Echeance) = 0;
  virtual void Ajouter(TDateTime EchDate, Currency EchMontant, int32_t EchValEcr, int32_t EchBqeDossier,
                       int32_t EchBqeTiers, char EchRegl, bool ModeRapide, int32_t EchCode) = 0;
  virtual void Modifier(int32_t Idx, const TEcheance& Echeance) = 0;
  virtual void ChargerEcheances(int32_t LgnEcr, TCacheEcriture* CacheEchEcr) = 0;
};

// The analytic splits of a line.
class IListeAnalytique : public IListeEnfantsLigne {
public:
  virtual void EAnalytique(int32_t Idx, const TAnalytique& Value) = 0;
  virtual TAnalytique LAnalytique(int32_t Idx) const = 0;
  virtual void AjouterEnregCache(const TAnalytique& Analytique) = 0;
  virtual void Ajouter(const std::string& AnaN1, const std::string& AnaN2, const std::string& AnaN3,
                       Currency AnaDebOrg, Currency AnaCreOrg, Currency AnaDebPiv, Currency AnaCrePiv,
                       bool ModeRapide, Currency AnaQte, Currency AnaQte2) = 0;
  virtual void Modifier(int32_t Idx, const TAnalytique& Analytique) = 0;
  virtual void Supprimer(int32_t Num) = 0;
  virtual void ChargerAnalytique(int32_t LgnEcr, TCacheEcriture* CacheAnaEcr) = 0;
};

// The payment approvals of a due date or of a line.
class IListeBAPs {
public:
  virtual ~IListeBAPs() = default;
  virtual void SetCount(int32_t Valeur) = 0;
  virtual int32_t GetCount() const = 0;
  virtual void EBAPs(int32_t Idx, const TBAP& Value) = 0;
  virtual TBAP LBAPs(int32_t Idx) const = 0;
  virtual void AjouterEnregCache(const TBAP& BAP) = 0;
  virtual void Ajouter(const std::string& BapValidateur, TDateTime BapDateValidation, int32_t EchCode,
                       int32_t LeCode, bool BapAutomatique) = 0;
  virtual void Modifier(int32_t Idx, const TBAP& BAP) = 0;
  virtual void Supprimer(int32_t Num) = 0;
  virtual void ToutSupprimer() = 0;
};

// The block date of the journal of the entry being built, as the generators' date control reads it: the
// lines of an entry ask for the same journal again and again, so it is read once per entry. It is read again
// for another entry code or journal, and after Oublier (a new entry starts); Renumeroter carries the date
// read for the code an entry had before its header was written over to the code it got.
class TBlocageJournalEntree {
public:
  TDateTime Date(int32_t EcrCode, const std::string& JnlCode);
  void Oublier() { FLu = false; }
  void Renumeroter(int32_t Avant, int32_t Apres) {
    if (FLu && FEcrCode == Avant) FEcrCode = Apres;
  }

private:
  int32_t FEcrCode = 0;
  std::string FJnlCode;
  TDateTime FDate = 0;
  bool FLu = false;
};

}  // namespace kel
