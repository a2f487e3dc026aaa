#include "edi/OutilsGenerationEDI.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/evaluator/TEvaluateur.h"

namespace kel {

TDossierEDI LireDossierEDI() {
  TDossierEDI d;
  const KELValSQL& l = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT * FROM DOSSIER WHERE CAB_CODE = %s AND DOS_CODE = %s",
                            l.Texte(CodeCabinetEnCours()), l.Texte(CodeDossierEnCours())));
  if (q->Eof()) return d;
  auto t = [&](const char* c) { return q->FieldByName(c).AsString(); };
  d.Trouve = true;
  d.Morale = q->FieldByName("DOS_MORALE").AsBoolean();
  d.Arret = q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() != 0;
  d.RS = t("DOS_RS");
  d.Prenom = t("DOS_PRENOM");
  d.Siren = t("DOS_SIREN");
  d.SirenAU = t("DOS_SIREN_AU");
  d.Nic = t("DOS_NIC");
  d.Naf = t("DOS_NAF");
  d.Profession = t("DOS_PROFESSION");
  d.NumVoie = t("DOS_NUM_VOIE");
  d.NatVoie = t("DOS_NAT_VOIE");
  d.Cplt = t("DOS_CPLT");
  d.Hameau = t("DOS_HAMEAU");
  d.Bureau = t("DOS_BUREAU");
  d.Postal = t("DOS_POSTAL");
  d.Pays = t("DOS_PAYS");
  return d;
}

std::string ReferenceMessageEDI(const std::string& Prefixe, const std::string& Fin, TDateTime Maintenant,
                                long long& Derniere) {
  const double jour = std::floor(Maintenant);
  long long valeur = std::llround((Maintenant - jour) * 10000000.0 + jour);
  if (valeur <= Derniere) valeur = Derniere + 1;
  Derniere = valeur;
  const std::string chiffres = std::to_string(valeur);
  const size_t garder = Fin.size() < 29 ? 29 - Fin.size() : 0;
  return Prefixe + (chiffres.size() > garder ? chiffres.substr(chiffres.size() - garder) : chiffres) + Fin;
}

TMessageErreur& AjouterMessageGenerationEDI(TListeMessagesEDI& Liste, bool& ErreurFichier, TTypeMessageEDI Type,
                                            const std::string& Etat, const std::string& EtatLib,
                                            const std::string& CodeZone, const std::string& Libelle1,
                                            const std::string& Valeur) {
  auto m = std::make_unique<TMessageErreur>();
  m->Etat = Etat;
  m->EtatLib = EtatLib;
  m->CodeZone = CodeZone;
  m->LibelleErreur1 = Libelle1;
  m->Valeur = Valeur;
  m->TypeMessageEDI = Type;
  if (Type == tmErreur) ErreurFichier = true;
  Liste.push_back(std::move(m));
  return *Liste.back();
}

std::string CalculerChampEDI(const std::string& Code, std::map<std::string, std::string>& Calcules,
                             const std::map<std::string, std::string>& Formules, std::set<std::string>& EnCours,
                             const std::function<double(const std::string& Nom)>& Operande,
                             const std::function<std::string(double Valeur)>& Texte) {
  const auto connu = Calcules.find(Code);
  if (connu != Calcules.end()) return connu->second;
  const auto formule = Formules.find(Code);
  if (formule == Formules.end() || !EnCours.insert(Code).second) return "0";
  TEvaluateur evaluateur;
  evaluateur.SetFormule(formule->second);
  evaluateur.SurErreurConversion = [&](const std::string& Nom) -> double {
    return Operande(StringReplace(StringReplace(Nom, "[", "", rfReplaceAll), "]", "", rfReplaceAll));
  };
  double valeur = 0;
  try {
    valeur = evaluateur.Calculer();
  } catch (...) {
    EnCours.erase(Code);
    throw;
  }
  EnCours.erase(Code);
  const std::string texte = Texte(valeur);
  Calcules[Code] = texte;
  return texte;
}

}  // namespace kel
