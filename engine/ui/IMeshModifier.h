#pragma once
// A component that changes a graphic's mesh after the graphic made it (a colour gradient, extra texture
// coordinates). Every enabled behaviour on the graphic's object that implements it is called, in
// component order, each time the graphic rebuilds its mesh; a disabled one is skipped, and enabling or
// disabling one rebuilds the mesh. Implement it beside engine::Behaviour:
//
//   class GradientUI : public engine::Behaviour, public engine::IMeshModifier {
//       void ModifyMesh(engine::VertexHelper& vh) override;
//   };

namespace engine {

class VertexHelper;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;

protected:
    IMeshModifier() = default;
    IMeshModifier(const IMeshModifier&) = default;
    IMeshModifier& operator=(const IMeshModifier&) = default;
};

}  // namespace engine
