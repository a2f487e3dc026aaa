// The farming deductions' ceiling settings (see ParamDPIDPA.h).
#include "yearend/deductions/assistant/ParamDPIDPA.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"

namespace kel {

namespace {

struct TLigneParam {
  bool Existe = false, MtDefini = false, NbDefini = false;
  TParamDPIDPA Valeurs;
};

TLigneParam LireLigne(const char* Alias) {
  TLigneParam l;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX FROM DPI_DPA_PARAM");
  if (q->Eof()) return l;
  l.Existe = true;
  l.MtDefini = !q->FieldByName("DDP_MT_CUMULE").IsNull();
  if (l.MtDefini) l.Valeurs.MtCumule = q->FieldByName("DDP_MT_CUMULE").AsCurrency();
  l.NbDefini = !q->FieldByName("DDP_NB_ASSOCIES_MAX").IsNull() && q->FieldByName("DDP_NB_ASSOCIES_MAX").AsInteger() != -1;
  if (l.NbDefini) l.Valeurs.NbAssociesMax = q->FieldByName("DDP_NB_ASSOCIES_MAX").AsInteger();
  return l;
}

}  // namespace

TParamDPIDPA ParamCabinetDPIDPA() { return LireLigne("DB_C_REVISION").Valeurs; }

TParamDPIDPA ParamDPIDPA() {
  const TParamDPIDPA cabinet = ParamCabinetDPIDPA();
  const TLigneParam dossier = LireLigne("DB_D_REVISION");
  return {dossier.MtDefini ? dossier.Valeurs.MtCumule : cabinet.MtCumule,
          dossier.NbDefini ? dossier.Valeurs.NbAssociesMax : cabinet.NbAssociesMax};
}

Currency ValeurParamDPIDPA(TTypeParamDPIDPA Type) {
  if (Type == tpdMtCumule) return ParamDPIDPA().MtCumule;
  if (Type == tpdNbAssociesMax) return Currency::DepuisEntier(ParamDPIDPA().NbAssociesMax);
  return Currency();
}

void EnregistrerParamDPIDPA(const TParamDPIDPA& Valeurs, bool MontantLu) {
  const TParamDPIDPA cabinet = ParamCabinetDPIDPA();
  const int32_t nb = std::clamp(Valeurs.NbAssociesMax, 0, 32767);
  const bool existe = LireLigne("DB_D_REVISION").Existe;
  // The firm's amount is stored as NULL, written in the statement (a parameter carries no NULL). An amount left as
  // read keeps the dossier's value, or the mark of the firm's when the dossier has no row (the firm's was shown).
  const bool ecrireMt = !(MontantLu && existe);
  const bool mtCabinet = MontantLu || Valeurs.MtCumule == cabinet.MtCumule;
  const std::string mt = mtCabinet ? "NULL" : ":MT";
  const std::string sql = existe ? "UPDATE DPI_DPA_PARAM SET " + (ecrireMt ? "DDP_MT_CUMULE = " + mt + ", " : std::string()) +
                                       "DDP_NB_ASSOCIES_MAX = :NB"
                                 : "INSERT INTO DPI_DPA_PARAM (DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX) VALUES (" + mt + ", :NB)";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", sql, false);
  if (ecrireMt && !mtCabinet) q->ParamByName("MT").SetAsFloat(Valeurs.MtCumule.EnDouble());
  q->ParamByName("NB").SetAsInteger(nb == cabinet.NbAssociesMax ? -1 : nb);
  q->ExecSQL();
}

}  // namespace kel
