// Dossier record rules (see FicheDossier.h).
#include "dossier/admin/FicheDossier.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "accounting/Analytique.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

std::string LitteralDos(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
std::string TexteDos(const TMemTable& t, const char* Champ) { return t.FieldByName(Champ).AsString(); }

void EditerDos(TMemTable& t) {
  if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
}

// A date as the number yyyymmdd, which the stores compare as the entries' year, month and day give it.
int64_t AAAAMMJJ(TDateTime d) {
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  return a * 10000LL + m * 100 + j;
}

TRefusFicheDossier RefusFiscal(const std::string& Message, const char* Controle) {
  return TRefusFicheDossier{Message, "Fiscal", Controle, true};
}

}  // namespace

const std::vector<TEnregRegimeTVA>& RegimesTVA() {
  static const std::vector<TEnregRegimeTVA> regimes = {
      {"AM", "Réel Normal - Acomptes provisionnels mensuels"},
      {"EM", "Réel Normal - Mensuel"},
      {"EO", "Réel Normal - BNC allégé"},
      {"ES", "Réel Normal - Saisonnier"},
      {"ET", "Réel Normal - Trimestriel"},
      {"RM", "Mini Réel - Mensuel"},
      {"RS", "Mini Réel - Saisonnier"},
      {"RT", "Mini Réel - Trimestriel"},
      {"ST", "RSI - Régime simplifié d'imposition"},
      {"ADT", "Régime Simplifié Agricole - Régime de la franchise"},
      {"AET", "Régime Simplifié Agricole - Déclarations trimestrielles"},
      {"AST", "Régime Simplifié Agricole - Acomptes trimestriels"},
      {"NI", "Non Imposable"},
      {"RFA", "Remboursement Forfaitaire Agricole"},
      {"RFB", "Régime de la Franchise en Base"},
  };
  return regimes;
}

int IndexRegimeTVA(const std::string& Code) {
  const std::vector<TEnregRegimeTVA>& r = RegimesTVA();
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i].Code == Trim(Code)) return static_cast<int>(i);
  return 0;
}

std::optional<TRefusFicheDossier> TRegleFicheDossier::PreparerEnregistrement(TMemTable& Dossier,
                                                                            const TSaisieFicheDossier& Saisie,
                                                                            const TContexteFicheDossier& Contexte) {
  // The selections of the lists go into the row first, as the store would take them.
  if (Saisie.PRCodeRef != TexteDos(Dossier, "PR_CODE")) {
    if (Trim(Saisie.PRCodeRef).empty()) throw EGestion("Le type de dossier n'est pas renseigné !");
    EditerDos(Dossier);
    Dossier.FieldByName("PR_CODE").SetAsString(Saisie.PRCodeRef);
  }
  const std::vector<TEnregRegimeTVA>& regimes = RegimesTVA();
  const std::string regime =
      regimes[Saisie.IndexRegime >= 0 && Saisie.IndexRegime < static_cast<int>(regimes.size()) ? Saisie.IndexRegime : 0].Code;
  if (TexteDos(Dossier, "DOS_REG") != regime) {
    EditerDos(Dossier);
    Dossier.FieldByName("DOS_REG").SetAsString(regime);
  }
  if (TField& jour = Dossier.FieldByName("DOS_JOUR_ECHEANCE_TVA");
      Saisie.JourEcheanceTVA && (jour.IsNull() || jour.AsInteger() != *Saisie.JourEcheanceTVA)) {
    EditerDos(Dossier);
    jour.SetAsInteger(*Saisie.JourEcheanceTVA);
  }
  if (TexteDos(Dossier, "DOS_IMPLANTATION") != Saisie.Implantation) {
    EditerDos(Dossier);
    Dossier.FieldByName("DOS_IMPLANTATION").SetAsString(Saisie.Implantation);
  }

  // The exercise dates: valid, in order, then against what the open dossier already holds.
  if (!KELDateHeure::VerifDate(Saisie.DebutExercice) || !KELDateHeure::VerifDate(Saisie.FinExercice))
    return RefusFiscal("Les dates de début et de fin d'exercice sont incorrectes !", "DOS_DEB_EX0");
  const TDateTime debut = StrToDate(Saisie.DebutExercice), fin = StrToDate(Saisie.FinExercice);
  if (debut > fin) return RefusFiscal("La date de fin d'exercice est inférieure au début d'exercice !", "DOS_FIN_EX0");
  if (!(debut > 0)) return RefusFiscal("La date de début d'exercice est incorrecte !", "DOS_DEB_EX0");
  if (!(fin > 0)) return RefusFiscal("La date de fin d'exercice est incorrecte !", "DOS_FIN_EX0");
  const int64_t d = AAAAMMJJ(debut), f = AAAAMMJJ(fin);
  if (Contexte.DateDebExercice != 0 && Contexte.DateFinExercice != 0 && Contexte.LigneDossierOuvert &&
      Contexte.FichierComptaExiste && (debut != Contexte.DateDebExercice || fin != Contexte.DateFinExercice)) {
    const std::string date = "(E.ECR_ANNEE * 10000 + E.ECR_MOIS * 100 + L.LE_JOUR)";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT MIN" + date + " AS PREMIERE, MAX" + date +
                           " AS DERNIERE FROM ECRITURE E INNER JOIN LIGNE_ECRITURE L ON L.ECR_CODE = E.ECR_CODE "
                           "WHERE E.ECR_COL_VAL <> ''");
    if (!q->Eof() && !q->FieldByName("PREMIERE").IsNull()) {
      const int64_t premiere = q->FieldByName("PREMIERE").AsInteger(), derniere = q->FieldByName("DERNIERE").AsInteger();
      if (premiere < d || premiere > f || derniere < d || derniere > f)
        return RefusFiscal("Le dossier contient des écritures validées en dehors des plages de l'exercice saisi\r\n"
                           "La modification est impossible !",
                           "DOS_DEB_EX0");
    }
  }
  if (Contexte.TravailCompta && Contexte.DossierOuvert) {
    const std::string date = "(H.HE_ANNEE * 10000 + H.HE_MOIS * 100 + L.HLE_JOUR)";
    if (KELBdd::CompterNbEnregRequete(
            "DB_D_COMPTA", "SELECT L.HE_CODE FROM HISTO_LIGNE_ECRITURE L INNER JOIN HISTO_ECRITURE H ON H.HE_CODE = L.HE_CODE "
                           "WHERE " + date + " >= " + std::to_string(d) + " AND " + date + " <= " + std::to_string(f)) > 0)
      return RefusFiscal(Format("Changement d'exercice impossible, car présence d'écritures historiques entre %s et %s!",
                                Saisie.DebutExercice.c_str(), Saisie.FinExercice.c_str()),
                         "DOS_DEB_EX0");
  }

  if (Trim(TexteDos(Dossier, "DOS_SIREN")).empty() || Trim(TexteDos(Dossier, "DOS_NIC")).empty())
    return TRefusFicheDossier{"Le SIREN et le NIC doivent être renseignés !", "Fiscal", "DOS_SIREN"};
  if (const std::optional<std::string> ics = VerifierICS(TexteDos(Dossier, "DOS_ICS")))
    return TRefusFicheDossier{*ics, "Banque", "DOS_ICS"};

  EditerDos(Dossier);
  const auto ecrireDate = [&](const char* Champ, TDateTime Valeur) {
    TField& c = Dossier.FieldByName(Champ);
    if (c.IsNull() || c.AsDateTime() != Valeur) c.SetAsDateTime(Valeur);
  };
  ecrireDate("DOS_DEB_EX0", debut);
  ecrireDate("DOS_FIN_EX0", fin);
  if (Dossier.State() == dsInsert) Dossier.FieldByName("CAB_CODE").SetAsString(Contexte.CodeCabinetEnCours);
  const std::string cpt = TexteDos(Dossier, "CPT_CODE");
  if (Trim(cpt) != cpt) Dossier.FieldByName("CPT_CODE").SetAsString(Trim(cpt));
  if (Dossier.FieldByName("DOS_MORALE").AsBoolean() && !TexteDos(Dossier, "DOS_PRENOM").empty())
    Dossier.FieldByName("DOS_PRENOM").SetAsString("");
  if (Contexte.GroupeMasque && TexteDos(Dossier, "DOS_GRP_TYPE") != "R") Dossier.FieldByName("DOS_GRP_TYPE").SetAsString("R");
  return std::nullopt;
}

std::optional<TRefusFicheDossier> TRegleFicheDossier::VerifierPlanCE(const std::string& PlanEnregistre,
                                                                   const std::string& PRCodeRef,
                                                                   const TContexteFicheDossier& Contexte) {
  const bool meme = PlanEnregistre == PRCodeRef;
  if (!Contexte.DossierOuvert && meme) return std::nullopt;
  if (Contexte.LigneDossierOuvert) {
    if (!Contexte.TravailCompta)
      return TRefusFicheDossier{"Le dossier doit être ouvert en comptabilité pour choisir le plan de référence \"CE\" !", "", ""};
    if (!GestionAnalytiqueActive())
      return TRefusFicheDossier{
          "Le plan de référence du dossier ne peut-être \"CE\" car le dossier n'est pas paramétré en analytique !", "Fiscal",
          "PR_CODE"};
    CreerSectionsAnaManquantes("Activités Economiques et Professionnelles", "AEP", "", "");
    CreerSectionsAnaManquantes("Activités Sociales et Culturelles", "ASC", "", "");
    return std::nullopt;
  }
  if (!meme) return TRefusFicheDossier{"Le dossier doit être ouvert pour choisir le plan de référence \"CE\" !", "", ""};
  return std::nullopt;
}

std::optional<std::string> TRegleFicheDossier::VerifierICS(const std::string& ICS) {
  const std::string ics = Trim(ICS);
  if (ics.empty()) return std::nullopt;
  const auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
  for (char c : ics)
    if (!lettre(c) && !chiffre(c)) return std::string("Le code d'identification de l'ICS contient des caractères non autorisés");
  if (ics.size() < 13 || ics.size() > 28) return std::string("La taille du code d'identification de l'ICS est incorrect");
  if (!lettre(ics[0]) || !lettre(ics[1]) || !chiffre(ics[2]) || !chiffre(ics[3]))
    return std::string("Le code d'identification de l'ICS est mal formaté");
  return std::nullopt;
}

std::string TRegleFicheDossier::RaisonSociale(const TMemTable& Dossier) {
  return Trim(TexteDos(Dossier, "DOS_TITRE") + " " + TexteDos(Dossier, "DOS_RS") + " " + TexteDos(Dossier, "DOS_PRENOM"));
}

std::array<std::string, 20> TRegleFicheDossier::LireCodesSelectifs(const std::string& CodeSel) {
  std::array<std::string, 20> codes;
  for (size_t i = 0; i < codes.size() && i < CodeSel.size(); ++i)
    if (CodeSel[i] != ' ') codes[i] = std::string(1, CodeSel[i]);
  return codes;
}

std::string TRegleFicheDossier::EcrireCodesSelectifs(const std::array<std::string, 20>& Codes) {
  std::string r;
  for (const std::string& c : Codes) r += c.empty() ? ' ' : c[0];
  return r;
}

namespace {

std::string ClauseReference(const std::string& CodeDossier, const std::string& CodeCabinetEnCours) {
  const std::string cab = LitteralDos(CodeCabinetEnCours);
  return "DOS_CODE_REF = " + LitteralDos(CodeDossier) + " AND (DOS_CAB_CODE_REF = " + cab +
         " OR ((DOS_CAB_CODE_REF IS NULL OR DOS_CAB_CODE_REF = '') AND CAB_CODE = " + cab + "))";
}

}  // namespace

bool TRegleFicheDossier::EstReference(const std::string& CodeDossier, const std::string& CodeCabinetEnCours) {
  return KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE " +
                                                          ClauseReference(CodeDossier, CodeCabinetEnCours)) > 0;
}

void TRegleFicheDossier::RetirerReference(const std::string& CodeDossier, const std::string& CodeCabinetEnCours) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_CODE_REF = '', DOS_CAB_CODE_REF = '' WHERE " +
                                         ClauseReference(CodeDossier, CodeCabinetEnCours));
}

bool TRegleFicheDossier::LimiterObservations(std::string& Texte) {
  // Counted in characters, never cutting one of several bytes.
  size_t caracteres = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    if ((static_cast<unsigned char>(Texte[i]) & 0xC0) == 0x80) continue;
    if (++caracteres > LongueurMaxObservations) {
      Texte.resize(i);
      return true;
    }
  }
  return false;
}

std::optional<std::string> TRegleFicheDossier::ControlerConflitTVADGE(bool DossierOuvert) {
  if (!EstMereIntegree()) return std::nullopt;
  if (!DossierOuvert)
    return std::string("L'option TVA DGE (3310-CA3G) n'est pas compatible avec le groupe TVA assujetti unique.\r\n"
                       "Si cette option etait active elle sera désactivée dans les paramètres comptables à l'ouverture du "
                       "dossier");
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  if (parametre == nullptr || !parametre->Active() || !parametre->FieldByName("PAR_GROUPE_TVA").AsBoolean()) return std::nullopt;
  parametre->Edit();
  parametre->FieldByName("PAR_GROUPE_TVA").SetAsBoolean(false);
  parametre->Post();
  return std::string("L'option TVA DGE (3310-CA3G) n'est pas compatible avec le groupe TVA assujetti unique.\r\n"
                     "Cette option a été désactivée dans les paramètres comptables du dossier.");
}

std::optional<std::string> TRegleFicheDossier::ChoisirTypeAssujettiUnique(TMemTable& Dossier, const std::string& Type,
                                                                         bool DossierOuvert) {
  EditerDos(Dossier);
  const auto vider = [&](std::initializer_list<const char*> Champs) {
    for (const char* c : Champs) Dossier.FieldByName(c).SetAsString("");
  };
  Dossier.FieldByName("DOS_TYPE_AU").SetAsString(Type);
  if (Type == "N") {
    Dossier.FieldByName("DOS_SORTIE_AU").SetAsBoolean(false);
    vider({"DOS_SIREN_AU", "DOS_CEE_AU", "DOS_REG_AU", "DOS_STA_AU", "DOS_AU"});
    return std::nullopt;
  }
  std::optional<std::string> conflit = ControlerConflitTVADGE(DossierOuvert);
  if (Type == "M") {
    vider({"DOS_SIREN_AU", "DOS_CEE_AU", "DOS_REG_AU", "DOS_STA_AU"});
  } else {
    Dossier.FieldByName("DOS_STA_AU").SetAsString("2800");
    Dossier.FieldByName("DOS_AU").SetAsString("");
    Dossier.FieldByName("DOS_SORTIE_AU").SetAsBoolean(false);
    Dossier.FieldByName("DOS_REG_AU").SetAsString("EM");
  }
  return conflit;
}

std::optional<TRegleFicheDossier::TRefusAssujettiUnique> TRegleFicheDossier::VerifierAssujettiUnique(const TMemTable& Dossier,
                                                                                                    bool CleModifiable) {
  if (TexteDos(Dossier, "DOS_TYPE_AU") != "A") return std::nullopt;
  const std::string cleAU = Trim(TexteDos(Dossier, "DOS_CEE_AU")), cle = Trim(TexteDos(Dossier, "DOS_CEE"));
  std::string message;
  if (cleAU.empty()) message = "Le code CEE/intracommunautaire de l'assujetti unique doit être renseigné !";
  else if (!cle.empty() && cleAU == cle) message = "Le code CEE/intracommunautaire ne peut pas être le même que celui du dossier !";
  else return std::nullopt;
  if (CleModifiable) return TRefusAssujettiUnique{message, true};
  return TRefusAssujettiUnique{
      message + "\r\nVeuillez renseigner le numéro dans la fiche du dossier de Praxova (onglet fiscal).", false};
}

void TRegleFicheDossier::EnregistrerDeclaration2258(const TMemTable& Dossier, bool Coche, const std::string& CodeCabinetEnCours) {
  if (!Coche) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE FILIALE SET FIL_2258 = FALSE");
    return;
  }
  const std::string type = TexteDos(Dossier, "DOS_GRP_TYPE"), mere = TexteDos(Dossier, "DOS_GRP_MERE");
  if (type != "M" && !(type == "F" && !mere.empty())) return;
  TGenererEcritureAssistant generateur;
  generateur.CreerTableTemporaire();
  // The values of the month the revision date gives, as every assistant's extra-accounting value.
  const int32_t mois = TGenererEcritureAssistant::MoisExtraComptableRevision();
  const auto valeur = [&](const char* Code, const std::string& Texte) {
    generateur._AjouterExtraComptable(Code, mois, 0, Currency(), Texte, false, true);
  };
  if (type == "M") {
    valeur("65DPP1", "X");
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_TITRE, DOS_RS, DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_POSTAL, DOS_BUREAU, DOS_PAYS, DOS_SIREN, DOS_NIC "
                       "FROM DOSSIER WHERE CAB_CODE = " + LitteralDos(CodeCabinetEnCours) + " AND DOS_CODE = " +
                           LitteralDos(mere) + " AND DOS_GRP_TYPE = 'M'");
    if (q->Eof()) throw EGestion(Format("Dossier mère non trouvé \"%s\" !", mere));
    const auto champ = [&](const char* c) { return q->FieldByName(c).AsString(); };
    valeur("65DPP2", "X");
    valeur("65PP_FJ", champ("DOS_TITRE"));
    valeur("65PP_NOM", champ("DOS_RS"));
    valeur("65PP_ADR", champ("DOS_NUM_VOIE") + champ("DOS_NAT_VOIE"));
    valeur("65PP_CP", champ("DOS_POSTAL"));
    valeur("65PP_VIL", champ("DOS_BUREAU"));
    valeur("65PP_PAYS", champ("DOS_PAYS"));
    valeur("65PP_NIF", champ("DOS_SIREN") + champ("DOS_NIC"));
  }
  generateur.GenererSansPrevisualisation(false);
}

void TRegleFicheDossier::EcrireTenue(bool Tenue) {
  const std::string libelle = Tenue ? "1 - Tenue" : "2 - Surveillée";
  const std::string cle = "EC_CODE = 'OGBIC00_TENUE' AND EC_MOIS = 0";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE " + cle);
  if (q->Eof())
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES ('OGBIC00_TENUE', 0, " +
                                           LitteralDos(libelle) + ")");
  else if (q->FieldByName("EC_LIB").AsString() != libelle)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_LIB = " + LitteralDos(libelle) + " WHERE " + cle);
}

}  // namespace kel
