#include "yearend/partners/EchangeAssociesQuib.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "yearend/partners/RecupAssociesPlaquette.h"

namespace kel {

namespace {

constexpr int32_t ProduitComptaQuib = 1;

std::string LitQuib(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

// The link of the open dossier, null when the component cannot be reached or does not know the dossier.
std::unique_ptr<TLiaisonDossierBase> LiaisonQuib(TIConnexion* Connexion) {
  if (Connexion == nullptr || !Connexion->MySqlAccessible() || !Connexion->Connecter()) return nullptr;
  std::shared_ptr<KELQuibClientCOM::Dossier> d = Connexion->RecupererDossierProduction(CodeDossierEnCours(), ProduitComptaQuib);
  return d ? std::make_unique<TLiaisonDossierBase>(d) : nullptr;
}

std::string DroiteQuib(std::string T, size_t N) {
  T = T.substr(0, std::min(N, T.size()));
  while (!T.empty() && T.back() == ' ') T.pop_back();
  return T;
}

void AdresseQuib(TAssocieRecupere& A, const std::string& A1, const std::string& A2, const std::string& A3) {
  std::string numv, natv;
  DecomposerAdresse(A1, numv, natv);
  int n = 0;
  if (TryStrToInt(numv, n)) {
    A.Nuv = n;
    A.Nav = natv;
  } else {
    A.Nav = Trim(Trim(numv) + " " + natv);
  }
  A.Cplt = Trim(Trim(A2) + " " + Trim(A3));
}

// The shares as the component writes them, with a point or a comma; 0 when unreadable.
Currency PartsQuib(const std::string& T) {
  Currency c;
  if (TryStrToCurr(Trim(T), c)) return c;
  std::string t = Trim(T);
  std::replace(t.begin(), t.end(), '.', ',');
  return TryStrToCurr(t, c) ? c : Currency();
}

TDateTime DateQuib(const std::string& T) {
  const std::string t = Trim(T);
  int n = 0;
  TDateTime d = 0;
  if (t.size() != 8 || !TryStrToInt(t, n)) return 0;
  return TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), d) ? d : 0;
}

std::string Dernier3Quib(const std::string& T) { return T.size() > 3 ? T.substr(T.size() - 3) : T; }

// A text column equal to a value, an empty value matching a null column too.
std::string EgalQuib(const char* Champ, const std::string& V) {
  return Trim(V).empty() ? Format("(%s IS NULL OR %s = '')", Champ, Champ) : std::string(Champ) + " = " + LitQuib(V);
}

int32_t EnregistrerQuib(TAssocieRecupere A, char Type, TLiaisonDossierBase& L) {
  A.Pre = DroiteQuib(A.Pre, 20);
  A.Rs = DroiteQuib(A.Rs, 50);
  const auto& v = KELValSQLJet::Instance();
  const std::string date = A.Nai == 0 ? std::string("ASS_DATN IS NULL") : "ASS_DATN = " + v.LaDate(A.Nai);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ASS_CODE FROM ASSOCIE WHERE ASS_RS = " + LitQuib(A.Rs) + " AND " + EgalQuib("ASS_PRENOM", A.Pre) + " AND " +
                         EgalQuib("ASS_SIRET", A.Sir) + " AND " + date);
  int32_t code = q->Eof() ? 0 : q->FieldByName("ASS_CODE").AsInteger();
  q.reset();
  if (code == 0)
    code = KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                     "INSERT INTO ASSOCIE (ASS_RS, ASS_PRENOM, ASS_SIRET" + std::string(A.Nai == 0 ? "" : ", ASS_DATN") + ") VALUES (" +
                                         LitQuib(A.Rs) + ", " + LitQuib(A.Pre) + ", " + LitQuib(A.Sir) + (A.Nai == 0 ? "" : ", " + v.LaDate(A.Nai)) + ")",
                                     true);
  std::string champs = Format("ASS_MORALE = %s, ASS_TITRE = %s, ASS_NBPART = %s, ASS_NUMV = %d, ASS_NATV = %s, ASS_CP = %s, ASS_BUR = %s, "
                              "ASS_PAYS = %s, ASS_CPLT = %s, ASS_MAIL = %s, ASS_TEL = %s, ASS_FAX = %s, ASS_REP3165 = TRUE",
                              Type == 'P' ? "FALSE" : "TRUE", LitQuib(Type == 'M' ? CodeFormeJuridiqueEDI(A.FJur) : CodeTitreEDI(A.FJur)),
                              KELValSQL::Monnaie(A.NBPart), A.Nuv, LitQuib(A.Nav), LitQuib(A.Cp), LitQuib(A.Bur), LitQuib(L.RecupererCodePays2(A.Pays)), LitQuib(A.Cplt),
                              LitQuib(A.Mail), LitQuib(A.Tel), LitQuib(A.Fax));
  if (Type == 'P')
    champs += Format(", ASS_NOMJF = %s, ASS_DEPN = %s, ASS_COMN = %s, ASS_COMN_CODE = %s, ASS_PAYSN = %s, ASS_SPI = %s", LitQuib(A.Jf), LitQuib(A.Dep),
                     LitQuib(A.Cop), LitQuib(A.Insn), LitQuib(L.RecupererCodePays2(A.Pan)), LitQuib(A.Spi));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ASSOCIE SET %s WHERE ASS_CODE = %d", champs, code));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ASSOCIE SET ASS_NUM_CPT = %s WHERE ASS_CODE = %d AND (ASS_NUM_CPT IS NULL OR ASS_NUM_CPT = '')",
                                            LitQuib(CompleterZerosCompte("457")), code));
  return code;
}

}  // namespace

void DecomposerAdresse(const std::string& Ligne, std::string& Numv, std::string& Natv) {
  std::string l = Ligne;
  const size_t virgule = l.find(',');
  if (virgule != std::string::npos) l[virgule] = ' ';
  Numv.clear();
  if (!l.empty() && l[0] >= '0' && l[0] <= '9') {
    const size_t blanc = l.find(' ');
    Numv = l.substr(0, blanc);
    l = blanc == std::string::npos ? std::string() : l.substr(blanc + 1);
  }
  if (!l.empty() && l[0] == ' ') l.erase(0, 1);
  Natv = Trim(l);
}

std::string CodeFormeJuridiqueEDI(const std::string& Code) {
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_CODE FROM EDI_TFJ WHERE STA_CODE = " + LitQuib(Code));
  return q->Eof() ? std::string() : q->FieldByName("EDI_CODE").AsString();
}

bool AssociesPresentsDansClientQuib(TIConnexion* Connexion) {
  std::unique_ptr<TLiaisonDossierBase> l = LiaisonQuib(Connexion);
  return l && (l->RecupererNbAssoDoss() > 0 || l->RecupererNbAssoCorr() > 0);
}

void RecupererAssociesClientQuib(TIConnexion* Connexion) {
  std::unique_ptr<TLiaisonDossierBase> l = LiaisonQuib(Connexion);
  if (!l) return;
  std::vector<int32_t> codes;
  for (int32_t i = 0, n = l->RecupererNbAssoDoss(); i < n; ++i) {
    const TKELRelationDossier rel = l->RecupererKELRelationDossier(i);
    std::shared_ptr<KELQuibClientCOM::Dossier> d = l->RecupererDossierRelation(rel.ID);
    if (!d) continue;
    const TypeIDossier x = l->ConvertirIKELDossierEnTypeIDossier(*d);
    TAssocieRecupere a;
    a.FJur = x.Morale ? x.JurCodeInsee : x.CodeTitre;
    a.Rs = x.Nom;
    a.Sir = x.SIRET;
    a.Pre = x.Prenom;
    a.Spi = x.Nif;
    a.NBPart = PartsQuib(rel.NbParts);
    AdresseQuib(a, x.Adresse1, x.Adresse2, x.Adresse3);
    a.Cp = x.CodePostal;
    a.Bur = x.Ville;
    a.Pays = x.CodePays;
    a.Mail = x.Email;
    a.Tel = x.Telephone1;
    a.Fax = x.Fax;
    a.Jf = x.NomMarital;
    a.Dep = x.DepartementNaissance;
    a.Pan = x.CodePaysNaissance;
    a.Cop = x.CommuneNaissance;
    a.Insn = Dernier3Quib(x.CodeINSEENaissance);
    a.Nai = DateQuib(x.DateNaissance);
    codes.push_back(EnregistrerQuib(a, x.Morale ? 'M' : 'P', *l));
  }
  for (int32_t i = 0, n = l->RecupererNbAssoCorr(); i < n; ++i) {
    const TKELRelationCorrespondant rel = l->RecupererKELRelationCorrespondant(i);
    const TypeCorrespondant c = l->RecupererCorrespondantRelation(rel.ID);
    TAssocieRecupere a;
    a.FJur = c.CodeTitre;
    a.Rs = c.Nom;
    a.Pre = c.Prenom;
    a.Jf = c.NomMarital;
    a.Spi = c.Nif;
    a.NBPart = PartsQuib(rel.NbParts);
    AdresseQuib(a, c.Adresse1, c.Adresse2, c.Adresse3);
    a.Cp = c.CodePostal;
    a.Bur = c.Ville;
    a.Pays = c.CodePays;
    a.Mail = c.Email;
    a.Tel = c.Tel1;
    a.Fax = c.Fax;
    a.Nai = DateQuib(c.DateNaissance);
    a.Dep = c.DepartementNaissance;
    a.Cop = c.VilleNaissance;
    a.Insn = Dernier3Quib(c.CodeInseeNaissance);
    a.Pan = c.CodePaysNaissance;
    codes.push_back(EnregistrerQuib(a, 'P', *l));
  }
  // The partners no relation names any more keep their row, without shares.
  std::string garder;
  for (int32_t c : codes) garder += (garder.empty() ? "" : ", ") + std::to_string(c);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE ASSOCIE SET ASS_NBPART = 0 WHERE ASS_NBPART <> 0" +
                                         (garder.empty() ? std::string() : " AND ASS_CODE NOT IN (" + garder + ")"));
}

}  // namespace kel
