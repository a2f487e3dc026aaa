// The business report ("CRM") the organisations return for a DSN: the sending with its state and anomalies, the
// declaration with its balance, its anomalies and the employees and contracts they concern, and each employee's
// withholding-tax rate with its future rate; read into an object tree and rendered as readable text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edi/LectureNE.h"

namespace kel {

class TFutureImpositionPas {
public:
  std::string FDateEffet, FTaux;
  std::string Serialize() const;
};

class TSalarieIdentification {
public:
  std::string FNIR, FNTT, FNomFamille, FNomUsage, FPrenom, FMatricule, FTauxImpositionPAS;
  std::unique_ptr<TFutureImpositionPas> FFutureImpositionPas;
  std::string Serialize() const;
};

class TContratIdentification {
public:
  std::string FDateDebutContrat, FNumeroContrat;
  std::string Serialize() const;
};

class TBaseAnomalie {
public:
  virtual ~TBaseAnomalie() = default;
  std::string FCode, FMessageAno, FNumeroLigne, FNombreAno;
  bool FAnoBloquante = false;
  virtual std::string Serialize() const;
};

class TDeclarationAnomalie : public TBaseAnomalie {
public:
  TSalarieIdentification& AjouterSalarie();
  TContratIdentification& AjouterContrat();
  TSalarieIdentification& RecupererSalarie(size_t Index) const { return *FListeSalarie.at(Index); }
  TContratIdentification& RecupererContrat(size_t Index) const { return *FListeContrat.at(Index); }
  size_t TailleListeSalarie() const { return FListeSalarie.size(); }
  size_t TailleListeContrat() const { return FListeContrat.size(); }
  std::string Serialize() const override;

private:
  std::vector<std::unique_ptr<TSalarieIdentification>> FListeSalarie;
  std::vector<std::unique_ptr<TContratIdentification>> FListeContrat;
};

class TDeclarationBilan {
public:
  TSalarieIdentification& AjouterSalarie();
  TSalarieIdentification& RecupererSalarie(size_t Index) const { return *FListeSalarie.at(Index); }
  size_t TailleListeSalarie() const { return FListeSalarie.size(); }
  std::string Serialize() const;

private:
  std::vector<std::unique_ptr<TSalarieIdentification>> FListeSalarie;
};

class TInfosEnvoi {
public:
  std::string FIdFlux, FSIRETEmetteur, FEtatEnvoi;
  TBaseAnomalie& AjouterEnvoiAno();
  TBaseAnomalie& RecupererEnvoiAno(size_t Index) const { return *FListeEnvoiAno.at(Index); }
  size_t TailleListeEnvoiAno() const { return FListeEnvoiAno.size(); }
  TEtatEnvoiDeclaration EtatEnvoi() const { return TLectureNE::RecupererEtatEnvoi(FEtatEnvoi); }
  std::string Serialize() const;

private:
  std::vector<std::unique_ptr<TBaseAnomalie>> FListeEnvoiAno;
};

class TInfosDeclaration {
public:
  std::string FEtatDeclaration, FSIREN, FNic;
  TDeclarationAnomalie& AjouterDeclaAno();
  TDeclarationBilan& AjouterDeclaBilan();
  TDeclarationAnomalie& RecupererDeclaAno(size_t Index) const { return *FListeDeclaAno.at(Index); }
  TDeclarationBilan& RecupererDeclaBilan(size_t Index) const { return *FListeDeclaBilan.at(Index); }
  size_t TailleListeDeclaAno() const { return FListeDeclaAno.size(); }
  size_t TailleListeDeclaBilan() const { return FListeDeclaBilan.size(); }
  TEtatEnvoiDeclaration EtatDeclaration() const { return TLectureNE::RecupererEtatEnvoi(FEtatDeclaration); }
  std::string SIRET() const { return FSIREN + FNic; }
  std::string Serialize() const;

private:
  std::vector<std::unique_ptr<TDeclarationAnomalie>> FListeDeclaAno;
  std::vector<std::unique_ptr<TDeclarationBilan>> FListeDeclaBilan;
};

class TLectureNE_DSN : public TLectureNE {
public:
  // Loads and interprets the report; EKELException when it is missing, unreadable or not a report.
  explicit TLectureNE_DSN(const std::string& Chemin);
  ~TLectureNE_DSN() override;

  std::unique_ptr<TInfosEnvoi> FInfosEnvoi;
  std::unique_ptr<TInfosDeclaration> FInfosDecla;
  std::string FIdentifiantCRM;
  // Lower case ("crm nominatif").
  std::string FTypeCRM;

  std::string Serialize() const override;

protected:
  void InterpreterXML() override;
};

}  // namespace kel
