// The commands of the tax forms' detail tables, registered by class name: the recoveries that fill a
// dossier's detail file from the books (the entry lines, or the year-end accruals of the assistants) and the
// validations that compute a total from a filled file for a box of the form. A detail file's buttons and the
// field actions run them by name.
//
// Guarantees: a recovery finds its template before anything else (none: its error, the dossier's file left as
// it is), reads the books, then writes the template's lines and the new rows beside the dossier's file and
// renames it once whole: a recovery that fails keeps the file the dossier had. Every label is written without
// ";". Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

// Registers the classes below (once per process; a second call changes nothing).
void EnregistrerCommandesPlaquette();

// The ledger recoveries: the entry lines of the current exercise up to the detail editor's end date (the
// exercise end when it has none), in the template of the editor's year.
class TRecup2053 : public TExecuter {
public:
  void Executer() override;

protected:
  struct TPlage {
    std::string De, A;  // A excluded
    std::vector<std::string> Racines;
    bool Produit = false;
  };
  virtual std::string NomModele() const = 0;
  virtual std::vector<TPlage> Plages() const = 0;
  // The rows of one range, appended to Lignes.
  virtual void AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) = 0;
  // The entry lines of the range whose account (or its assimilated account) starts with one of its roots,
  // by account then date: code, label (";" made a blank), debit, credit.
  struct TLigneLue {
    std::string Compte, Libelle, LibelleCompte;
    Currency Debit, Credit;
  };
  std::vector<TLigneLue> LireLignes(const TPlage& Plage) const;
  int32_t Millesime = 0;
  TDateTime DateFin = 0;
};

class TRecup2053Detail : public TRecup2053 {
protected:
  std::string NomModele() const override { return "2053_DET1-1"; }
  std::vector<TPlage> Plages() const override;
  void AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) override;
};

class TRecup2053Soldes : public TRecup2053Detail {
protected:
  void AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) override;
};

// The non-commercial profit form's details: one row per entry line, «<code> - <label>;<amount>;».
class TRecup2035A : public TRecup2053 {
protected:
  enum TSens { sCredit, sDebit, sDebitSansCredit };
  virtual TSens Sens() const = 0;
  void AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) override;
};

class TRecup2035ADet1 : public TRecup2035A {
protected:
  std::string NomModele() const override { return "2035A_DET1-1"; }
  std::vector<TPlage> Plages() const override;
  TSens Sens() const override { return sCredit; }
};
class TRecup2035ADet2 : public TRecup2035A {
protected:
  std::string NomModele() const override { return "2035A_DET2-1"; }
  std::vector<TPlage> Plages() const override;
  TSens Sens() const override { return sDebit; }
};
class TRecup2035BDet1 : public TRecup2035A {
protected:
  std::string NomModele() const override { return "2035B_DET1-1"; }
  std::vector<TPlage> Plages() const override;
  TSens Sens() const override { return sCredit; }
};
class TRecup2035BDet2 : public TRecup2035A {
protected:
  std::string NomModele() const override { return "2035B_DET2-1"; }
  std::vector<TPlage> Plages() const override;
  TSens Sens() const override { return sDebitSansCredit; }
};

// The accrual recoveries: the year-end assistants' lists of the revision base (CENTRAL_ANNEXE_ORI), Param
// «<year>;<end date>».
class TRecupAnnexeORI : public TExecuter {
public:
  void Executer() override;

protected:
  virtual TAnnexeORI TypeAnnexe() const = 0;
  virtual std::string NomModele() const = 0;
  // The row of one accrual; empty when the accrual is not listed.
  virtual std::string Ligne(const std::string& Libelle, const std::string& Compte, Currency Montant, TDateTime Debut,
                            TDateTime Fin) const = 0;
  int32_t FMillesime = 0;
  int32_t FPeriode = 0;
  TDateTime DateFinPeriode = 0;
};

class TRecupAnnexeCCA : public TRecupAnnexeORI {
protected:
  TAnnexeORI TypeAnnexe() const override { return taoChargeConstateAvance; }
  std::string NomModele() const override { return "CA20CHAAVA_DET1-1"; }
  std::string Ligne(const std::string& Libelle, const std::string& Compte, Currency Montant, TDateTime Debut,
                    TDateTime Fin) const override;
};
class TRecupAnnexePCA : public TRecupAnnexeORI {
protected:
  TAnnexeORI TypeAnnexe() const override { return taoProduitConstateAvance; }
  std::string NomModele() const override { return "CA21PROAVA_DET1-1"; }
  std::string Ligne(const std::string& Libelle, const std::string& Compte, Currency Montant, TDateTime Debut,
                    TDateTime Fin) const override;
};
class TRecupAnnexeCAP_PAR : public TRecupAnnexeORI {
protected:
  std::string Ligne(const std::string& Libelle, const std::string& Compte, Currency Montant, TDateTime Debut,
                    TDateTime Fin) const override;
};
class TRecupAnnexeCAP : public TRecupAnnexeCAP_PAR {
protected:
  TAnnexeORI TypeAnnexe() const override { return taoChargeAPayer; }
  std::string NomModele() const override { return "CA18CHAPAY_DET1-1"; }
};
class TRecupAnnexePAR : public TRecupAnnexeCAP_PAR {
protected:
  TAnnexeORI TypeAnnexe() const override { return taoProduitARecevoir; }
  std::string NomModele() const override { return "CA17PROREC_DET1-1"; }
};

// The validations: the dossier's file of the editor's year, each row adding (a - b) x c / 100 of its 7th,
// 8th and 9th values to FTotMt (nothing without the file).
class TCalculDetailPointDet : public TExecuter {
public:
  Currency FTotMt;
  void Executer() override;

protected:
  virtual std::string NomFichier() const = 0;
};

#define KEL_VALIDATION_DETAIL(Classe, Fichier)                        \
  class Classe : public TCalculDetailPointDet {                       \
  protected:                                                          \
    std::string NomFichier() const override { return Fichier; }       \
  }
KEL_VALIDATION_DETAIL(TValid2079CICE1, "2079CICE1_DET1-1");
KEL_VALIDATION_DETAIL(TValid2079CICE2, "2079CICE2_DET1-1");
KEL_VALIDATION_DETAIL(TValid2079CICE3, "2079CICEM1_DET1-1");
KEL_VALIDATION_DETAIL(TValid2079CICE4, "2079CICEM2_DET1-1");
KEL_VALIDATION_DETAIL(TValid2079CIOP1, "2079CIOPP3_DET1-1");
KEL_VALIDATION_DETAIL(TValid2079CIOP2, "2079CIOPP3_DET2-1");
#undef KEL_VALIDATION_DETAIL

// The dossier's copy of a template made from its lines and the new rows: the template (the firm's, else the
// year's delivered one) read, the lines written beside the dossier's file and renamed. EGestion MessageAbsent
// when there is no template; "Impossible de créer le fichier "%s" !" when it cannot be written (the dossier's
// file then left as it was).
void EcrireDetailDepuisModele(const std::string& Modele, int32_t Millesime, const std::vector<std::string>& Lignes,
                              const std::string& MessageAbsent);
// The dossier's file «<name>_<year>.det» and the template: where they lie.
std::string CheminDetailDossier(const std::string& Modele, int32_t Millesime);
std::string CheminModeleDetail(const std::string& Modele, int32_t Millesime, std::string& DernierEssai);

}  // namespace kel
