// The records of IServiceComptabilite.h to and from the generated protocol-buffer classes, and the bytes of
// a message. Written records set every scalar and create every nested record, so a zero value travels as the
// service's own writer sends it ("0a 00" for an empty name, a nested record of length 0). Reading refuses
// what the service's reader refuses: malformed bytes, wire types 3, 4, 6 and 7 (its own error when one comes
// first), groups among unknown fields.
// Internal to data_remote and its tests: it includes the generated code.
#pragma once

#include <string>

#include "KELServiceComptabilite.pb.h"
#include "data/remote/IServiceComptabilite.h"

namespace kel {

namespace pb = ::KELServiceComptabilite;

void VersProto(const TBase& r, pb::TBase& m);
void VersProto(const TMoteur& r, pb::TMoteur& m);
void VersProto(const TParametresConnexion& r, pb::TParametresConnexion& m);
void VersProto(const TOuvertureConnexionParam& r, pb::TOuvertureConnexionParam& m);
void VersProto(const TResultatSelect& r, pb::TResultatSelect& m);
void VersProto(const TContenuFichier& r, pb::TContenuFichier& m);
void VersProto(const TContenueFichierParam& r, pb::TContenueFichierParam& m);
void VersProto(const TFermetureDossier& r, pb::TFermetureDossier& m);
void VersProto(const TFermetureDossierParam& r, pb::TFermetureDossierParam& m);
void VersProto(const TOuvertureDossierParam& r, pb::TOuvertureDossierParam& m);
void VersProto(const TResultatsSynchroOuvertureDossier& r, pb::TResultatsSynchroOuvertureDossier& m);
void VersProto(const TTempsTransmission& r, pb::TTempsTransmission& m);
void VersProto(const TRequeteBdd& r, pb::TRequeteBdd& m);
void VersProto(const TRequeteSelectBDDParam& r, pb::TRequeteSelectBDDParam& m);
void VersProto(const TRequeteBDDParam& r, pb::TRequeteBDDParam& m);
void VersProto(const TBaseParam& r, pb::TBaseParam& m);
void VersProto(const TResultatExecution& r, pb::TResultatExecution& m);
void VersProto(const TResultatInsert& r, pb::TResultatInsert& m);
void VersProto(const TResultatExiste& r, pb::TResultatExiste& m);
void VersProto(const TBlocTransactionnelParam& r, pb::TBlocTransactionnelParam& m);

void DepuisProto(const pb::TBase& m, TBase& r);
void DepuisProto(const pb::TMoteur& m, TMoteur& r);
void DepuisProto(const pb::TParametresConnexion& m, TParametresConnexion& r);
void DepuisProto(const pb::TResultatSelect& m, TResultatSelect& r);
void DepuisProto(const pb::TContenuFichier& m, TContenuFichier& r);
void DepuisProto(const pb::TResultatsSynchroOuvertureDossier& m, TResultatsSynchroOuvertureDossier& r);
void DepuisProto(const pb::TTempsTransmission& m, TTempsTransmission& r);
void DepuisProto(const pb::TRequeteBdd& m, TRequeteBdd& r);
void DepuisProto(const pb::TResultatExecution& m, TResultatExecution& r);
void DepuisProto(const pb::TResultatInsert& m, TResultatInsert& r);
void DepuisProto(const pb::TResultatExiste& m, TResultatExiste& r);
void DepuisProto(const pb::TBlocDeTransaction& m, TBlocDeTransaction& r);

// The bytes of the record's message.
template <typename R, typename M> std::string SerialiserMessage(const R& r) {
  M m;
  VersProto(r, m);
  return m.SerializeAsString();
}

// Reads Octets into m; false for bytes the service's reader refuses (see above).
bool LireMessage(const std::string& Octets, google::protobuf::Message& m);

[[noreturn]] void LeverLectureImpossible();
// The error of bytes m's reader refused: "Unsupported wire type in protocol buffer" when the first field it could
// not take has a wire type the service's reader does not handle (3, 4, 6, 7), else LeverLectureImpossible's.
[[noreturn]] void LeverLectureImpossible(const std::string& Octets, const google::protobuf::Message& m);

// The record read from Octets; raises EGRPC when it cannot (LeverLectureImpossible).
template <typename R, typename M> R LireReponse(const std::string& Octets) {
  M m;
  if (!LireMessage(Octets, m)) LeverLectureImpossible(Octets, m);
  R r;
  DepuisProto(m, r);
  return r;
}

}  // namespace kel
