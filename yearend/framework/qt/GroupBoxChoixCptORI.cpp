// The box of one setting account of the assistants (see GroupBoxChoixCptORI.h).
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

class TReglageCompteORI : public IReglageCompte {
public:
  explicit TReglageCompteORI(const TCompteParamORI& Reglage) : FCompte(Reglage) {}
  void Charger() override { FCompte.Charger(); }
  std::string Defaut() const override { return FCompte.LibelleDefaut(); }
  std::string Compte() const override { return FCompte.Compte; }
  bool Enregistrer(const std::string& Compte) override {
    FCompte.Compte = Compte;
    return FCompte.Enregistrer();
  }
  void RetablirDefaut() override { FCompte.RetablirDefaut(); }
  bool Choisir(std::string& Compte) override {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", FCompte.RequeteChoix());
    TDataSource source;
    source.SetDataSet(q.get());
    TChoixEnreg choix;
    choix.DataSource = &source;
    choix.Titre = "Compte";
    choix.NomChamp = "CPT_CODE";
    choix.ChampRech = "CPT_CODE";
    choix.CptSelect = Compte;
    if (!choix.Executer() || q->IsEmpty()) return false;
    Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    return true;
  }

private:
  TCompteParamORI FCompte;
};

TCompteParamORI Reglage(const std::string& Table, const std::string& Champ) {
  TCompteParamORI r;
  r.Table = Table;
  r.Colonne = Champ;
  return r;
}

void Executer(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace

TGroupBoxChoixCptORI::TGroupBoxChoixCptORI(const std::string& Titre, const std::string& Table, const std::string& Champ,
                                           QWidget* Parent)
    : TGroupBoxChoixCptORI(Titre, Reglage(Table, Champ), Parent) {}

TGroupBoxChoixCptORI::TGroupBoxChoixCptORI(const std::string& Titre, const TCompteParamORI& Reglage, QWidget* Parent)
    : TGroupBoxCompteParametre(Titre, Reglage.Colonne, std::make_unique<TReglageCompteORI>(Reglage), Executer, Parent) {}

}  // namespace kel
